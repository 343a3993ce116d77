// SPDX-License-Identifier: MIT
// The command that starts the built program: its path, behind the emulator
// that runs a program built for another processor. The build gives it as
// SWOP_PROGRAM_COMMAND, a list of string literals.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> Program_Command() {
    return {SWOP_PROGRAM_COMMAND};
}
