#pragma once
// Runs a program of this machine to its end, as a script would: its message boxes are
// answered with OK and their texts kept, and a program that does not end in time is stopped.
#include <chrono>
#include <string>
#include <vector>

namespace install::app {

struct ProgramEnd {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    std::vector<std::string> messages;  // the texts of the message boxes it showed
};

ProgramEnd RunToEnd(const std::string& commandLine, std::chrono::seconds limit);

}  // namespace install::app
