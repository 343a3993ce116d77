// The built program, run as a child process with its output sent to packet
// pipes, files, /dev/full and worse.
#include "case_name.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Writes = std::vector<std::string>;

const std::string Program = SWOP_PROGRAM;
const std::string Report_Start = "\nraised console_output::Device_Error : ";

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

struct Failure_Case {
    const char* name;
    Output out;
};

class Unwritable_Output : public ::testing::TestWithParam<Failure_Case> {};

// The first write fails, so nothing reaches the output, the report names
// Put_Line, and the process exits 1 rather than dying of a signal.
TEST_P(Unwritable_Output, ReportsOnStderrAndExitsOne) {
    Child_Options options;
    options.out = GetParam().out;
    const Child_Result result = Run_Child(Program, options);
    EXPECT_EQ(result.err, Report_Start + "Put_Line could not write the whole line\n");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(Outputs, Unwritable_Output,
                         ::testing::Values(Failure_Case{"DevFull", Output::Dev_Full},
                                           Failure_Case{"Closed", Output::Closed},
                                           Failure_Case{"ReadOnly", Output::Read_Only},
                                           Failure_Case{"ReaderGone", Output::Broken_Pipe}),
                         Case_Name());

struct Limit_Case {
    const char* name;
    rlim_t limit;
    const char* failed_operation; // nullptr: the whole listing fits
};

class Size_Limited_File : public ::testing::TestWithParam<Limit_Case> {};

// A file that takes only part of a write keeps exactly the bytes that fitted.
TEST_P(Size_Limited_File, HoldsWhatFittedAndReportsTheWriteThatDidNot) {
    Child_Options options;
    options.out = Output::File;
    options.file_size_limit = GetParam().limit;
    const Child_Result result = Run_Child(Program, options);
    const std::string listing = expected::Listing();
    EXPECT_EQ(result.out, listing.substr(0, GetParam().limit));
    EXPECT_EQ(result.signal, 0);
    if (GetParam().failed_operation == nullptr) {
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exit_status, 0);
    } else {
        EXPECT_EQ(result.err, Report_Start + GetParam().failed_operation + "\n");
        EXPECT_EQ(result.exit_status, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Size_Limited_File,
    ::testing::Values(
        Limit_Case{"Empty", 0, "Put_Line could not write the whole line"},
        Limit_Case{"InFirstHeading", 10, "Put_Line could not write the whole line"},
        Limit_Case{"InFirstField", 60, "Put could not write the whole integer field"},
        // The line left open cannot be ended either: the first failure is reported.
        Limit_Case{"InSecondField", 70, "Put could not write the whole integer field"},
        Limit_Case{"BeforeLastLineEnd", 339, "New_Line could not write a line terminator"},
        Limit_Case{"ExactFit", 340, nullptr}),
    Case_Name());

} // namespace
