// SPDX-License-Identifier: MIT
// The program where a sandbox refuses to change how signals are handled.
// Ignoring SIGPIPE and SIGXFSZ is what turns broken output into a failed
// write; when that is refused, blocking them must do the same, and when both
// are refused, output that works must still work.
#include "built_program.hpp"
#include "case_name.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"
#include "under_strace.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

Child_Options Refusing(const std::string& system_calls) {
    return Under_Strace(system_calls + ":error=EINVAL");
}

struct Refusal_Case {
    const char* name;
    const char* refused; // the system calls that fail
};

class Refused_Signal_Set_Up : public Strace_Test,
                              public ::testing::WithParamInterface<Refusal_Case> {};

// SIGPIPE would kill the program at its first write.
TEST_P(Refused_Signal_Set_Up, AReaderGoneIsReportedNotASignal) {
    Child_Options options = Refusing(GetParam().refused);
    options.out = Output::Broken_Pipe;
    const Child_Result result = Run_Child(Program, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.err, expected::Report_For_Write(0));
    EXPECT_EQ(result.exit_status, 1);
}

// The limit falls just after the second write, so the third fails whole and
// SIGXFSZ would kill the program there.
TEST_P(Refused_Signal_Set_Up, AFullFileIsReportedNotASignal) {
    constexpr std::size_t Writes_That_Fit = 2;
    const std::string fits = expected::First_Writes(Writes_That_Fit);
    Child_Options options = Refusing(GetParam().refused);
    options.out = Output::File;
    options.file_size_limit = fits.size();
    const Child_Result result = Run_Child(Program, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.out, fits);
    EXPECT_EQ(result.err, expected::Report_For_Write(Writes_That_Fit));
    EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(Refusals, Refused_Signal_Set_Up,
                         ::testing::Values(Refusal_Case{"IgnoringRefused", "rt_sigaction"},
                                           Refusal_Case{"BlockingRefused", "rt_sigprocmask"}),
                         Case_Name());

#if !defined(SWOP_SIGNAL_MASK_IS_EMULATED)
class Both_Refused : public Strace_Test {};

TEST_F(Both_Refused, AWorkingOutputStillGetsTheListing) {
    Child_Options options = Refusing("rt_sigaction,rt_sigprocmask");
    options.out = Output::File;
    const Child_Result result = Run_Child(Program, options);
    EXPECT_EQ(result.out, expected::Listing());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_status, 0);
}
#endif

} // namespace
