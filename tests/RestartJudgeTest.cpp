#include "analysis/keysearch/RestartJudge.h"

#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Fake restarts: restart r scores scores[r] and spends `work`; its key is
// keys[r], or its score where no keys are given. Later restarts finish
// first, so the threads' timing is as far from the restarts' order as it can be.
RestartRun fakeRuns(const std::vector<std::int64_t> &scores,
                    const std::vector<std::int16_t> &keys = {}, std::int64_t work = 1)
{
    return [scores, keys, work](std::size_t restart, const std::atomic<std::size_t> &) {
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (restart % 4 == 0)));
        if (restart >= scores.size())
            throw std::logic_error("a restart past those that could be judged was run");
        const auto key = keys.empty() ? static_cast<std::int16_t>(scores[restart]) : keys[restart];
        return RestartOutcome{{static_cast<std::int16_t>(restart)}, {key}, scores[restart], work};
    };
}

JudgingRule rule(double share = 0, std::int64_t budget = 1000,
                 std::size_t shareWaivedFrom = SIZE_MAX)
{
    JudgingRule r;
    r.agreeing = 3;
    r.agreeingShare = share;
    r.shareWaivedFrom = shareWaivedFrom;
    r.budget = budget;
    r.mostRestarts = 12;
    return r;
}

struct JudgeCase
{
    const char *name;
    JudgingRule rule;
    std::vector<std::int64_t> scores;
    std::vector<std::int16_t> keys; // empty: each restart's key is its score
    std::int16_t winner;            // the restart whose outcome is returned
};

TEST(RestartJudge, JudgesInTheRestartsOwnOrderOnAnyNumberOfThreads)
{
    const JudgeCase cases[] = {
        // Three reach 9: the first of them wins, the 12 after them are never needed.
        {"ThreeAgree", rule(), {5, 9, 1, 9, 7, 9, 20, 20, 20, 20, 20, 20}, {}, 1},
        // Equal scores are not enough: the keys must be the same.
        {"EqualScoresWithOtherKeys", rule(), {9, 9, 9, 12, 12, 12, 1, 1, 1, 1, 1, 1},
         {1, 2, 3, 12, 12, 12, 0, 0, 0, 0, 0, 0}, 3},
        // A better score starts the count anew.
        {"BetterStartsAgain", rule(), {5, 5, 8, 5, 8, 8, 9, 9, 9, 1, 1, 1}, {}, 2},
        // Agreement must also be half of those judged: 9 thrice in seven is not.
        {"ShareOfThoseJudged", rule(0.5), {9, 1, 2, 9, 3, 4, 9, 9, 9, 0, 0, 0}, {}, 0},
        // From eight judged on, three agreeing are enough without the share:
        // the better key of the twelfth is never reached; it is, with the
        // share waived only from a thirteenth that never comes.
        {"ShareWaivedLater", rule(0.5, 1000, 8), {9, 1, 2, 9, 3, 4, 5, 9, 6, 7, 8, 10}, {}, 0},
        {"ShareNotYetWaived", rule(0.5, 1000, 13), {9, 1, 2, 9, 3, 4, 5, 9, 6, 7, 8, 10}, {}, 11},
        // Each restart spends 1; the budget of 4 stops after the fourth.
        {"BudgetSpent", rule(0, 4), {1, 2, 3, 4, 50, 50, 50, 0, 0, 0, 0, 0}, {}, 3},
        // No agreement and budget left: every restart is judged.
        {"AllRestarts", rule(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, 11},
    };
    for (const JudgeCase &c : cases) {
        for (const unsigned threads : {1u, 2u, 5u}) {
            const RestartOutcome best =
                judgeRestarts(c.rule, threads, [&] { return fakeRuns(c.scores, c.keys); });
            ASSERT_EQ(best.slots.size(), 1u);
            EXPECT_EQ(best.slots[0], c.winner) << c.name << " on " << threads << " threads";
        }
    }
}

// Judging that goes on from restarts judged before counts them as its own:
// their agreement, their share of those judged, and their work.
TEST(RestartJudge, GoesOnFromTheRestartsJudgedBefore)
{
    const auto outcome = [](std::int16_t id, std::int64_t score) {
        return RestartOutcome{{static_cast<std::int16_t>(100 + id)}, {static_cast<std::int16_t>(score)},
                              score, 1};
    };
    const std::vector<RestartOutcome> twoOnNine{outcome(0, 9), outcome(1, 4), outcome(2, 9)};
    struct Case
    {
        const char *name;
        JudgingRule rule;
        const std::vector<RestartOutcome> *before;
        std::vector<std::int64_t> scores;
        std::int16_t winner; // 100 + n: the nth restart before
    };
    const std::vector<RestartOutcome> none;
    const Case cases[] = {
        // One more on 9 makes three: the restart before still holds the key.
        {"ThirdAgrees", rule(), &twoOnNine, {1, 9, 20, 20, 20, 20, 1, 1, 1, 1, 1, 1}, 100},
        // Nothing before: the same restarts need three of their own.
        {"NothingBefore", rule(), &none, {1, 9, 20, 20, 20, 20, 1, 1, 1, 1, 1, 1}, 2},
        // A better key starts the count anew, as it would have.
        {"BetterKey", rule(), &twoOnNine, {12, 9, 12, 12, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
        // Four on 9 of six judged fall short of a share of 0.7: the better
        // key that comes later wins.
        {"ShareCountsThoseBefore", rule(0.7), &twoOnNine, {1, 9, 9, 1, 30, 1, 1, 1, 1, 1, 1, 1}, 4},
        // The three before spent 3 of the budget of 5: two more are judged.
        {"BudgetCountsThoseBefore", rule(0, 5), &twoOnNine, {1, 2, 20, 20, 20, 20, 1, 1, 1, 1, 1, 1},
         100},
    };
    for (const Case &c : cases) {
        for (const unsigned threads : {1u, 2u, 5u}) {
            JudgingRule r = c.rule;
            r.before = c.before;
            const RestartOutcome best =
                judgeRestarts(r, threads, [&] { return fakeRuns(c.scores); });
            ASSERT_EQ(best.slots.size(), 1u);
            EXPECT_EQ(best.slots[0], c.winner) << c.name << " on " << threads << " threads";
        }
    }
}

// Asked to judge no restart (no key to settle), the judge runs none.
TEST(RestartJudge, RunsNoRestartWhereThereIsNoneToRun)
{
    JudgingRule r = rule();
    r.mostRestarts = 0;
    std::vector<RestartOutcome> judged{RestartOutcome{{1}, {1}, 1, 1}};
    for (const unsigned threads : {1u, 2u}) {
        const RestartOutcome best = judgeRestarts(r, threads, [] { return fakeRuns({}); }, &judged);
        EXPECT_TRUE(best.slots.empty());
        EXPECT_TRUE(judged.empty());
    }
}

TEST(RestartJudge, TellsRestartsThatWillNotBeJudgedToStop)
{
    std::atomic<int> stoppedEarly{0};
    std::atomic<bool> laterOneRuns{false};
    const auto makeRun = [&]() -> RestartRun {
        return [&](std::size_t restart, const std::atomic<std::size_t> &stopAt) {
            if (restart < 3) {
                for (int wait = 0; wait < 2000 && !laterOneRuns; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return RestartOutcome{{0}, {0}, 7, 1};
            }
            laterOneRuns = true;
            // The first three agree, so later restarts see stopAt come down.
            for (int wait = 0; wait < 2000 && restart < stopAt.load(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (restart >= stopAt.load())
                ++stoppedEarly;
            return RestartOutcome{};
        };
    };
    JudgingRule r = rule();
    r.mostRestarts = 400;
    judgeRestarts(r, 5, makeRun);
    EXPECT_GT(stoppedEarly.load(), 0);
}

// A failed allocation in a worker thread reaches the caller, which can show
// it, instead of ending the program through std::terminate.
TEST(RestartJudge, AnExceptionInAnyThreadReachesTheCaller)
{
    for (const unsigned threads : {1u, 2u, 4u}) {
        const auto makeRun = []() -> RestartRun {
            return [](std::size_t restart, const std::atomic<std::size_t> &) -> RestartOutcome {
                if (restart == 2)
                    throw std::bad_alloc();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return RestartOutcome{{0}, {0}, static_cast<std::int64_t>(restart), 1};
            };
        };
        EXPECT_THROW(judgeRestarts(rule(), threads, makeRun), std::bad_alloc) << threads;
    }
    // Making a runner may fail too.
    const auto failingMake = []() -> RestartRun { throw std::bad_alloc(); };
    EXPECT_THROW(judgeRestarts(rule(), 3, failingMake), std::bad_alloc);
}

} // namespace
