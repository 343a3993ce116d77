// SPDX-License-Identifier: MIT
// Runs the built program under strace, which makes chosen system calls fail
// as a hostile environment would. STRACE_PROGRAM names strace, or is empty
// where it is not installed.
#pragma once

#include "child_process.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

// The fixture of a test that needs strace: where strace is not installed,
// the test is skipped and says why.
class Strace_Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string_view(STRACE_PROGRAM).empty()) {
            GTEST_SKIP() << "strace is not installed, so no failure can be injected";
        }
    }
};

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
