/*
 * Restarts run side by side on a pool of threads and are judged one after another, by number,
 * until a stop rule is met. Each worker claims the next number, runs that restart unlocked, then
 * stores the outcome under the mutex and judges as far as the finished outcomes reach without a
 * hole. The limit `stopAt` only ever falls: judging lowers it to the count judged, a failure to 0.
 * Every number below it was claimed before, so its outcome still arrives.
 */
#include "RestartJudge.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// More threads than this gain nothing: the judging waits for restarts in
// their order, and the budget of a search is a few dozen restarts.
constexpr unsigned mostThreads = 16;

} // namespace

RestartOutcome judgeRestarts(const JudgingRule &rule, unsigned threads,
                             const std::function<RestartRun()> &makeRun,
                             std::vector<RestartOutcome> *judgedOutcomes)
{
    if (rule.mostRestarts == 0) {
        if (judgedOutcomes)
            judgedOutcomes->clear();
        return {};
    }
    const std::size_t most = rule.mostRestarts;
    std::vector<RestartOutcome> outcomes(most);
    std::vector<char> done(most, 0);
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> stopAt{most}; // written under mutex
    std::exception_ptr failure;
    std::size_t judged = 0;
    std::size_t best = 0;
    bool bestJudgedHere = false;
    const RestartOutcome *bestBefore = nullptr;
    int hits = 0;
    std::int64_t work = 0;
    const std::size_t judgedBefore = rule.before ? rule.before->size() : 0;
    if (rule.before) {
        for (const RestartOutcome &o : *rule.before) {
            work += o.work;
            // Only a strictly higher score replaces the best, so on a tie the earlier restart
            // stays, and a different key with the same score is no hit.
            if (!bestBefore || o.score > bestBefore->score) {
                bestBefore = &o;
                hits = 1;
            } else if (o.key == bestBefore->key) {
                ++hits;
            }
        }
    }

    // Called with the mutex held. With `agreeing` 3, share 0 and outcomes A 10, B 8, A 10, A 10,
    // the hits go 1, 1, 2, 3 and `stopAt` becomes 4. With a share of 0.8 the judging goes on, as 3
    // is below 0.8 × 4 = 3.2.
    const auto judge = [&] {
        while (judged < stopAt && done[judged]) {
            const RestartOutcome &o = outcomes[judged];
            work += o.work;
            const RestartOutcome *current = bestJudgedHere ? &outcomes[best] : bestBefore;
            if (!current || o.score > current->score) {
                best = judged;
                bestJudgedHere = true;
                hits = 1;
            } else if (o.key == current->key) {
                ++hits;
            }
            ++judged;
            const std::size_t all = judgedBefore + judged;
            const bool agreed = hits >= rule.agreeing
                                && (all >= rule.shareWaivedFrom
                                    || double(hits) >= rule.agreeingShare * double(all));
            if (agreed || work >= rule.budget)
                stopAt = judged;
        }
    };
    const auto worker = [&] {
        try {
            RestartRun run = makeRun();
            for (;;) {
                if (rule.cancelled && rule.cancelled->load(std::memory_order_relaxed))
                    throw SearchCancelled();
                const std::size_t restart = next.fetch_add(1);
                {
                    std::lock_guard lock(mutex);
                    if (restart >= stopAt)
                        return;
                }
                RestartOutcome outcome = run(restart, stopAt);
                std::lock_guard lock(mutex);
                outcomes[restart] = std::move(outcome);
                done[restart] = 1;
                judge();
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
            // Idle workers leave at their next claim, and running ones can see the 0 through the
            // `stopAt` they were given.
            stopAt = 0;
        }
    };
    // hardware_concurrency() may return 0, which the clamp raises to 1. The caller's thread is one
    // of the workers, so the pool holds one thread fewer.
    const unsigned count =
        std::clamp(threads ? threads : std::thread::hardware_concurrency(), 1u, mostThreads);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < count; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error &) {
            break; // fewer threads judge the same restarts
        }
    }
    worker();
    for (auto &thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    if (judgedOutcomes) {
        // Copied before the best outcome is moved out below, and without the restarts of
        // `rule.before`.
        judgedOutcomes->assign(outcomes.begin(),
                               outcomes.begin() + static_cast<std::ptrdiff_t>(judged));
    }
    if (!bestJudgedHere && bestBefore)
        return *bestBefore;
    return std::move(outcomes[best]);
}
