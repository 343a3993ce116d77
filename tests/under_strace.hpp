// SPDX-License-Identifier: MIT
// Runs the built program under strace, which makes chosen system calls fail
// as a hostile environment would. STRACE_PROGRAM names strace.
#pragma once

#include "child_process.hpp"

#include <string>

// Options that run the program under strace with one `-e inject=...`
// expression, such as "write:error=EIO:when=3".
inline Child_Options Under_Strace(const std::string& injection) {
    Child_Options options;
    options.command_prefix = {STRACE_PROGRAM, "-qq", "-o",
                              "/dev/null",    "-e",  "inject=" + injection};
    // LeakSanitizer cannot work under strace; memory is checked elsewhere.
    options.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    return options;
}
