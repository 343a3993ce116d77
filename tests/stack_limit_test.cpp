// SPDX-License-Identifier: MIT
// The program under small stack limits. Where a limit leaves room for the
// listing on every run, it must leave room for the failure report too: a run
// whose output fails may not crash where a normal run would not.
#include "case_name.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string Program = SWOP_PROGRAM;

// Where the stack starts within its first pages is chosen at random at each
// start, so each limit is tried many times.
constexpr int Runs = 20;

struct Stack_Case {
    const char* name;
    rlim_t kib;
    bool listing_always_fits; // known roomy enough, so the row cannot pass vacuously
};

class Small_Stack : public ::testing::TestWithParam<Stack_Case> {};

TEST_P(Small_Stack, WhereTheListingFitsTheReportFitsToo) {
    Child_Options options;
    options.stack_size_limit = GetParam().kib * 1024;
    int listings = 0;
    int reports = 0;
    for (int run = 0; run < Runs; ++run) {
        options.out = Output::File;
        const Child_Result normal = Run_Child(Program, options);
        listings += normal.exit_status == 0 && normal.out == expected::Listing() ? 1 : 0;

        options.out = Output::Dev_Full;
        const Child_Result failed = Run_Child(Program, options);
        reports += failed.exit_status == 1 && failed.err == expected::Report_For_Write(0) ? 1 : 0;
    }
    std::printf("%d KiB: %d of %d normal runs wrote the listing; %d of %d failing runs reported\n",
                static_cast<int>(GetParam().kib), listings, Runs, reports, Runs);
    if (GetParam().listing_always_fits) {
        EXPECT_EQ(listings, Runs);
    }
    if (listings == Runs) {
        EXPECT_EQ(reports, Runs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Small_Stack,
    ::testing::Values(Stack_Case{"Stack8KiB", 8, false}, Stack_Case{"Stack12KiB", 12, false},
                      Stack_Case{"Stack16KiB", 16, false}, Stack_Case{"Stack20KiB", 20, false},
                      Stack_Case{"Stack24KiB", 24, false}, Stack_Case{"Stack32KiB", 32, false},
                      Stack_Case{"Stack64KiB", 64, false}, Stack_Case{"Stack1MiB", 1024, true}),
    Case_Name());

} // namespace
