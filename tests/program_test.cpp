// SPDX-License-Identifier: MIT
// The built program, run as a child process with its output sent to packet
// pipes, files, /dev/full and worse.
#include "built_program.hpp"
#include "case_name.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Writes = std::vector<std::string>;

const std::vector<std::string> Program = Program_Command();

Writes Expected_Writes() {
    return Writes(expected::Writes.begin(), expected::Writes.end());
}

struct Run_Case {
    const char* name;
    Child_Options options;
};

class Normal_Run : public ::testing::TestWithParam<Run_Case> {};

// Each heading with its terminator, each field and each line end is one
// write, 20 in all; nothing the caller hands in changes them.
TEST_P(Normal_Run, WritesTheListingInTwentyWritesAndExitsZero) {
    const Child_Result result = Run_Child(Program, GetParam().options);
    EXPECT_EQ(result.out_writes, Expected_Writes());
    EXPECT_EQ(result.out.size(), 340U);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 0);
}

Child_Options With_Arguments() {
    Child_Options options;
    options.arguments = {"-h", "--version", "", "x=1", "7"};
    return options;
}

Child_Options With_Environment() {
    Child_Options options;
    options.environment = {"LANG=de_DE.UTF-8", "LC_ALL=tr_TR.UTF-8", "LC_NUMERIC=ar_EG.UTF-8",
                           "POSIXLY_CORRECT=1", "COLUMNS=20"};
    return options;
}

Child_Options With_Stdin_Closed() {
    Child_Options options;
    options.stdin_closed = true;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Callers, Normal_Run,
                         ::testing::Values(Run_Case{"Plain", {}},
                                           Run_Case{"Arguments", With_Arguments()},
                                           Run_Case{"Environment", With_Environment()},
                                           Run_Case{"StdinClosed", With_Stdin_Closed()}),
                         Case_Name());

TEST(Program, RedirectedToAFileEndsItsLastLine) {
    Child_Options options;
    options.out = Output::File;
    const Child_Result result = Run_Child(Program, options);
    EXPECT_EQ(result.out, expected::Listing());
    EXPECT_EQ(result.exit_status, 0);
}

#if defined(VALGRIND_PROGRAM)
// Memcheck finds no error and no leak, after a normal run or a failed one;
// any finding turns the exit status into 99. VALGRIND_PROGRAM is empty where
// valgrind is not installed, and not defined at all where memcheck cannot
// run the program (under the sanitizers, or for another processor).
TEST(Program, IsCleanUnderMemcheck) {
    if (std::string_view(VALGRIND_PROGRAM).empty()) {
        GTEST_SKIP() << "valgrind is not installed, so memcheck cannot run";
    }
    if (SWOP_PROGRAM_IS_STATIC) {
        GTEST_SKIP() << "the program is linked statically, and memcheck would report the static "
                        "C library's own start-up; a debug build is linked dynamically";
    }
    Child_Options options;
    options.command_prefix = {VALGRIND_PROGRAM, "-q", "--error-exitcode=99", "--leak-check=full"};
    const Child_Result normal = Run_Child(Program, options);
    EXPECT_EQ(normal.out_writes, Expected_Writes());
    EXPECT_EQ(normal.err, "");
    EXPECT_EQ(normal.exit_status, 0);

    options.out = Output::Dev_Full;
    const Child_Result failed = Run_Child(Program, options);
    EXPECT_EQ(failed.err, expected::Report_For_Write(0));
    EXPECT_EQ(failed.exit_status, 1);
}
#endif

} // namespace
