// SPDX-License-Identifier: MIT
// The ways standard output fails that these try on the built program:
// outputs that refuse every write (closed, read-only, /dev/full, a pipe
// whose reader has gone), files that take only N bytes, and a failure
// (EIO) injected at each of the program's writes. A write that is
// interrupted (EINTR) or would block (EAGAIN) is not tried: the writer
// treats it as any other failed write, and does not retry. Whatever happens, the output
// holds exactly what was written before the failure, nothing twice, and the
// program reports and exits 1 rather than dying.
#include "built_program.hpp"
#include "case_name.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"
#include "under_strace.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using expected::First_Writes;
using expected::Report_For_Write;

struct Failure_Case {
    const char* name;
    Output out;
    Output err;
};

class Unwritable_Output : public ::testing::TestWithParam<Failure_Case> {};

// The first write fails: where standard error can take it, the report names
// Put_Line, in one write, so that no other writer to a shared standard error
// can come between its lines. The process exits 1 rather than dying of a
// signal or hanging.
TEST_P(Unwritable_Output, ExitsOneWithTheReport) {
    Child_Options options;
    options.out = GetParam().out;
    options.err = GetParam().err;
    const Child_Result result = Run_Child(Program, options);
    if (options.err == Output::Packet_Pipe) {
        EXPECT_EQ(result.err_writes, std::vector<std::string>{Report_For_Write(0)});
    }
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, Unwritable_Output,
    ::testing::Values(Failure_Case{"DevFull", Output::Dev_Full, Output::Packet_Pipe},
                      Failure_Case{"Closed", Output::Closed, Output::Packet_Pipe},
                      Failure_Case{"ReadOnly", Output::Read_Only, Output::Packet_Pipe},
                      Failure_Case{"ReaderGone", Output::Broken_Pipe, Output::Packet_Pipe},
                      Failure_Case{"BothOnDevFull", Output::Dev_Full, Output::Dev_Full},
                      Failure_Case{"BothClosed", Output::Closed, Output::Closed},
                      Failure_Case{"BothReadersGone", Output::Broken_Pipe, Output::Broken_Pipe}),
    Case_Name());

// A file that can hold only `limit` bytes keeps exactly the first `limit`
// bytes of the listing, even where the limit falls inside a write. The
// test stops at the first limit that shows a difference: a fault in the
// listing shows at every limit past it, and one is enough to read.
TEST(Size_Limited_File, HoldsExactlyWhatFitsForEveryLimit) {
    const std::string listing = expected::Listing();
    for (std::size_t limit = 0; limit <= listing.size() + 10 && !HasFailure(); ++limit) {
        SCOPED_TRACE("limit " + std::to_string(limit) + ", the first that differs");
        Child_Options options;
        options.out = Output::File;
        options.file_size_limit = limit;
        const Child_Result result = Run_Child(Program, options);
        EXPECT_EQ(result.out, listing.substr(0, limit));
        EXPECT_EQ(result.signal, 0);
        if (limit >= listing.size()) {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.exit_status, 0);
            continue;
        }
        EXPECT_EQ(result.err, Report_For_Write(expected::Write_That_Fills(limit)));
        EXPECT_EQ(result.exit_status, 1);
    }
}

Child_Result Run_With_Failed_Writes(const std::string& when, Output err = Output::Packet_Pipe) {
    Child_Options options = Under_Strace("write:error=EIO:when=" + when);
    options.out = Output::File;
    options.err = err;
    return Run_Child(Program, options);
}

// What reaches the output when only the k-th write fails: what came before,
// and the line end with which close-all ends a line left open, unless the
// failed write was that line end itself: a channel is closed only once.
std::string Output_When_Write_Fails(std::size_t k) {
    const std::string before = First_Writes(k - 1);
    const bool line_open = !before.empty() && before.back() != '\n';
    const bool closing_write = k == expected::Writes.size();
    return before + (line_open && !closing_write ? "\n" : "");
}

// Each test of these fails one write after another and stops at the first
// that shows a difference, as the file-size test stops at its first limit.
class Injected_Failure : public Strace_Test {};

// Only the k-th write fails; the report follows in one write.
TEST_F(Injected_Failure, AtEachWriteKeepsWhatCameBeforeAndReports) {
    for (std::size_t k = 1; k <= expected::Writes.size() && !HasFailure(); ++k) {
        SCOPED_TRACE("write " + std::to_string(k) + " fails");
        const Child_Result result = Run_With_Failed_Writes(std::to_string(k));
        EXPECT_EQ(result.out, Output_When_Write_Fails(k));
        EXPECT_EQ(result.err_writes, std::vector<std::string>{Report_For_Write(k - 1)});
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exit_status, 1);
    }
}

// With both streams in one file, as `>out 2>&1` makes them, the reader sees
// the open line ended first and the report after it: shutdown comes before
// the report.
TEST_F(Injected_Failure, AtEachWriteEndsTheOpenLineBeforeTheReport) {
    for (std::size_t k = 1; k <= expected::Writes.size() && !HasFailure(); ++k) {
        SCOPED_TRACE("write " + std::to_string(k) + " fails");
        const Child_Result result = Run_With_Failed_Writes(std::to_string(k), Output::With_Output);
        EXPECT_EQ(result.out, Output_When_Write_Fails(k) + Report_For_Write(k - 1));
        EXPECT_EQ(result.exit_status, 1);
    }
}

// Every write from the k-th on fails, the report's included.
TEST_F(Injected_Failure, FromEachWriteOnStillExitsOne) {
    for (std::size_t k = 1; k <= expected::Writes.size() && !HasFailure(); ++k) {
        SCOPED_TRACE("writes from " + std::to_string(k) + " on fail");
        const Child_Result result = Run_With_Failed_Writes(std::to_string(k) + "+");
        EXPECT_EQ(result.out, First_Writes(k - 1));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exit_status, 1);
    }
}

} // namespace
