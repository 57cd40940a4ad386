/*
 * Supplies what the benchmarks are compared with: the time of an outside command, the peak memory
 * of this process and temporary input files. Failures to start or finish a command, or to create a
 * file, are thrown as exceptions. The caller removes the temporary file.
 */
#include "Reference.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

double bestTimeOfCommand(const std::vector<std::string> &argv, const std::string &stdinPath,
                         int repetitions)
{
    double best = 1e30;
    for (int i = 0; i < repetitions; ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<char *> args;
        for (const std::string &arg : argv)
            args.push_back(const_cast<char *>(arg.c_str()));
        args.push_back(nullptr);

        // Starting the process and waiting for its end are both inside the measured time;
        // preparing the arguments is not.
        const auto start = std::chrono::steady_clock::now();
        pid_t pid;
        // posix_spawnp returns the error number itself, so anything but 0 is a failure.
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
            throw std::runtime_error("cannot start " + argv[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error(argv[0] + " failed");
        best = std::min(best, elapsed.count());
    }
    return best;
}

long long peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes.
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

std::string writeTemporaryFile(const std::string &bytes)
{
    char path[] = "/tmp/glyphomat-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary file");
    close(fd);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller gets the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
