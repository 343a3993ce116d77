// SPDX-License-Identifier: MIT
// Swop on its own, with Standard_Output sent to a stream the test reads back.
#include "captured_stream.hpp"
#include "console_output/text_writer.hpp"
#include "demonstration/swop.hpp"
#include "expected_listing.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>

namespace {

using console_output::Standard_Output;
using demonstration::Swop;
using demonstration::Swop_Result;

class Swop_Test : public ::testing::Test {
protected:
    void SetUp() override {
        capture = Open_Captured_Stream();
        Standard_Output = console_output::Channel{capture.descriptor,
                                                  console_output::File_Mode::Out_File, 1, nullptr};
    }
    void TearDown() override {
        Standard_Output = console_output::Channel{};
        Close_Captured_Stream(capture);
    }

    Captured_Stream capture;
};

TEST_F(Swop_Test, WritesLinesThreeToSixAndHandsBack27And13) {
    const Swop_Result result = Swop(5, 10);
    EXPECT_EQ(result.y, 27);
    EXPECT_EQ(result.z, 13);
    std::string lines;
    for (std::size_t write = 0; write < expected::Swop_Write_Count; ++write) {
        lines += expected::Writes.at(expected::First_Swop_Write + write);
    }
    EXPECT_EQ(Contents(capture), lines);
    EXPECT_EQ(Standard_Output.Col, 1U);
}

// Whatever comes in, x and y are shown as received, z starts at 0, and the
// second line and the result are always 27 and 13.
TEST_F(Swop_Test, ShowsWhatItReceivedAndChangesOnlyItsOwnCopies) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const Swop_Result result = Swop(lowest, highest);
    EXPECT_EQ(result.y, 27);
    EXPECT_EQ(result.z, 13);
    // The headings of lines 3 and 5, as the listing has them.
    const std::string_view on_entry = expected::Writes.at(expected::First_Swop_Write);
    const std::string_view changed = expected::Writes.at(expected::First_Swop_Write + 5);
    EXPECT_EQ(Contents(capture), std::string(on_entry) + "-2147483648 2147483647          0\n" +
                                     std::string(changed) + "-2147483648         27         13\n");
}

} // namespace
