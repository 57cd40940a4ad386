#pragma once

#include <string>
#include <vector>

// Seconds for one run of a command, best of several, run without a shell.
double bestTimeOfCommand(const std::vector<std::string> &argv, const std::string &stdinPath,
                         int repetitions);

// Peak resident memory of this process in bytes.
long long peakResidentBytes();

// Writes bytes to a new temporary file and returns its path.
std::string writeTemporaryFile(const std::string &bytes);
