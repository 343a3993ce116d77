// SPDX-License-Identifier: MIT
// How much stack the program needs, normally and when its output fails. A
// failed write unwinds an exception up to the report, which takes more stack
// than a normal run: this holds it to the most that stack_need.hpp allows
// this processor, and either kind of run to a 16 KiB stack.
//
// A stack limit acts in whole pages, and the stack starts at a random place
// within them, so stepping the limit cannot see a difference of a KiB. With
// address randomisation off the stack starts at the same place every time,
// and padding the environment, which lies at the top of the stack, moves the
// program's first stack pointer down by the padding's length. Under a fixed
// limit, the padding from which a run crashes is the room the limit leaves
// less what that run needs, so two runs' crash paddings differ by the
// difference of their needs. That holds for pages of any size that the
// limit is a whole number of: 4 KiB and 16 KiB, but not 64 KiB, where a
// 16 KiB limit is less than the one page the stack starts with.
#include "built_program.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"
#include "stack_need.hpp"

#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/personality.h>
#include <unistd.h>
#include <vector>

namespace {

using stack_need::Most_Extra_For_A_Failure;
using stack_need::Stack_Limit;

constexpr std::size_t Padding_Step = 64;

// A run with OUT as its standard output, PADDING bytes of environment and,
// where LIMITED, the stack limit.
Child_Result Run_Padded(Output out, std::size_t padding, bool limited) {
    Child_Options options;
    options.out = out;
    if (limited) {
        options.stack_size_limit = Stack_Limit;
    }
    options.fixed_addresses = true;
    options.environment = {"PADDING=" + std::string(padding, 'p')};
    return Run_Child(Program, options);
}

// Whether the run printed the listing and exited 0, or, with its output on
// /dev/full, reported the first write's failure and exited 1.
bool Ran_As_It_Should(Output out, const Child_Result& result) {
    if (out == Output::File) {
        return result.exit_status == 0 && result.out == expected::Listing();
    }
    return result.exit_status == 1 && result.err == expected::Report_For_Write(0);
}

bool Runs_As_It_Should(Output out, std::size_t padding) {
    return Ran_As_It_Should(out, Run_Padded(out, padding, true));
}

// Why a run under the limit did not run as it should: a run that the
// limit stops ends by a signal, and any other end is the program's fault.
std::string Why(const char* run, const Child_Result& result) {
    if (result.signal != 0) {
        return std::string(run) + " does not fit in 16 KiB: it ended by signal " +
               std::to_string(result.signal);
    }
    return std::string(run) + " ended with status " + std::to_string(result.exit_status) +
           " and other output than it should, under the stack limit but not by it";
}

// The smallest padding from which every larger one, up to the whole limit,
// makes the run crash. The scan goes past the first crash: where the
// environment itself crosses a page boundary, a narrow window of paddings
// can crash a run that fits on either side of it.
std::size_t Crash_Padding(Output out) {
    std::size_t crash_padding = 0;
    for (std::size_t padding = 0; padding <= Stack_Limit; padding += Padding_Step) {
        if (Runs_As_It_Should(out, padding)) {
            crash_padding = padding + Padding_Step;
        }
    }
    return crash_padding;
}

class Stack_Need : public ::testing::Test {
protected:
    void SetUp() override {
        const long page_size = sysconf(_SC_PAGESIZE);
        if (page_size <= 0 || Stack_Limit % static_cast<std::size_t>(page_size) != 0) {
            GTEST_SKIP() << "this system's pages are " << page_size << " bytes, and a stack limit "
                         << "acts in whole pages: a limit of " << Stack_Limit
                         << " bytes is not a whole number of them, so it cannot hold a run to "
                         << "that stack";
        }
        if (!Most_Extra_For_A_Failure) {
            GTEST_SKIP() << "no one has measured how much more stack a failed write takes on "
                            "this processor (cmake/processors.txt), so there is no bound to "
                            "hold it to";
        }
        const int current = personality(0xffffffff);
        if (current == -1 ||
            personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE) == -1) {
            GTEST_SKIP() << "address randomisation cannot be turned off here, so a run's stack "
                            "need cannot be told from where its stack happens to start";
        }
        personality(static_cast<unsigned long>(current));
    }
};

TEST_F(Stack_Need, AFailedWriteTakesAtMostItsProcessorsExtraAndBothFitIn16KiB) {
    // A crash padding means something only for a program that runs as it
    // should where the stack is no limit: a wrong output is not a stack
    // that overflowed, and is said so.
    for (const Output out : {Output::File, Output::Dev_Full}) {
        ASSERT_TRUE(Ran_As_It_Should(out, Run_Padded(out, 0, false)))
            << (out == Output::File ? "a normal run" : "a failing run")
            << " does not print what it should even with no stack limit: the output is wrong, "
               "and this test, which needs it right, measures nothing";
    }
    const Child_Result normal_run = Run_Padded(Output::File, 0, true);
    ASSERT_TRUE(Ran_As_It_Should(Output::File, normal_run)) << Why("a normal run", normal_run);
    const Child_Result failing_run = Run_Padded(Output::Dev_Full, 0, true);
    ASSERT_TRUE(Ran_As_It_Should(Output::Dev_Full, failing_run))
        << Why("a failing run", failing_run);
    const std::size_t normal = Crash_Padding(Output::File);
    const std::size_t failing = Crash_Padding(Output::Dev_Full);
    std::printf("Under a %zu KiB stack limit, a normal run crashes from %zu bytes of padding, a "
                "run whose output fails from %zu; this processor allows a failing run %zu more\n",
                Stack_Limit / 1024, normal, failing, *Most_Extra_For_A_Failure);
    // Neither scan may end without a crash: its padding would say nothing.
    ASSERT_LE(normal, Stack_Limit);
    ASSERT_LE(failing, Stack_Limit);
    EXPECT_LE(normal, failing + *Most_Extra_For_A_Failure);
}

} // namespace
