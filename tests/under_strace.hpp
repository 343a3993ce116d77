// SPDX-License-Identifier: MIT
// Runs the built program under strace, which makes chosen system calls fail
// as a hostile environment would. STRACE_PROGRAM names strace, or is empty
// where it is not installed.
#pragma once

#include "child_process.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

// Why strace cannot trace here, or nothing if it can. A container without
// the capability refuses ptrace, and so does a process that is itself being
// traced; strace then fails before the program starts. Asked once, of
// strace tracing a program that does nothing.
inline const std::string& Why_Strace_Cannot_Trace() {
    static const std::string reason = [] {
        if (std::string_view(STRACE_PROGRAM).empty()) {
            return std::string("strace is not installed, so no failure can be injected");
        }
        Child_Options options;
        options.command_prefix = {STRACE_PROGRAM, "-qq", "-o", "/dev/null"};
        const Child_Result probe = Run_Child({"/bin/true"}, options);
        if (probe.exit_status == 0) {
            return std::string();
        }
        return "strace cannot trace here, so no failure can be injected: " + probe.err;
    }();
    return reason;
}

// The fixture of a test that needs strace: where strace is not installed, or
// cannot trace, the test is skipped and says why.
class Strace_Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Why_Strace_Cannot_Trace().empty()) {
            GTEST_SKIP() << Why_Strace_Cannot_Trace();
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
