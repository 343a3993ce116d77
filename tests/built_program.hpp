// SPDX-License-Identifier: MIT
// The command that starts the program under test: its path, behind the
// emulator that runs a program built for another processor. The build gives
// the program it made as SWOP_PROGRAM_COMMAND, a list of string literals.
// The environment variable SWOP_TEST_PROGRAM, where set, names another
// program to test in its place, such as an installed /usr/bin/swop: the
// tests that run the program then run that one, started the same way.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<std::string> Program_Command() {
    std::vector<std::string> command{SWOP_PROGRAM_COMMAND};
    const char* named = std::getenv("SWOP_TEST_PROGRAM");
    if (named != nullptr && *named != '\0') {
        command.back() = named;
    }
    return command;
}

// The command, as the tests that run the program start it.
inline const std::vector<std::string> Program = Program_Command();
