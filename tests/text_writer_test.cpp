// SPDX-License-Identifier: MIT
// The writer over real streams that the test reads back: what each operation
// writes, how it moves Col, and how it fails on a stream that refuses writes.
#include "captured_stream.hpp"
#include "case_name.hpp"
#include "console_output/text_writer.hpp"
#include "writer_operations.hpp"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

using namespace console_output;
using namespace writer_operations;

// Base of the tests that expect writing to succeed. GoogleTest builds a new fixture object for
// each test, so no text or Col carries over from one test to the next.
class Writer_Test : public ::testing::Test {
protected:
    void SetUp() override {
        capture = Open_Captured_Stream();
        // Only the descriptor is filled in; the other members keep their defaults, and the tests
        // below that don't set Col count on it starting at 1.
        channel.descriptor = capture.descriptor;
    }
    void TearDown() override { Close_Captured_Stream(capture); }

    std::string Written() const { return Contents(capture); }

    Captured_Stream capture;
    Channel channel{};
};

struct Field_Case {
    std::int32_t item;
    // A minimum, not a limit: a number with more characters than this is still expected whole.
    Field width;
    std::string field;
};

// A failed case prints as its values.
void PrintTo(const Field_Case& c, std::ostream* out) {
    *out << "Put(" << c.item << ", width " << static_cast<unsigned>(c.width) << ") writes \""
         << c.field << '"';
}

// GoogleTest allows no minus sign in a test name, so the sign is spelled out: -7 at width 11 gives
// Minus7_Width11. Two cases with the same item and width would get the same name, which GoogleTest
// rejects.
std::string Field_Case_Name(const ::testing::TestParamInfo<Field_Case>& case_info) {
    // Widened before it is negated, because the lowest 32-bit value, -2147483648, has no positive
    // counterpart in 32 bits.
    const std::int64_t item = case_info.param.item;
    return (item < 0 ? "Minus" : "") + std::to_string(item < 0 ? -item : item) + "_Width" +
           std::to_string(case_info.param.width);
}

class Put_Integer_Field : public Writer_Test, public ::testing::WithParamInterface<Field_Case> {};

TEST_P(Put_Integer_Field, IsRightAlignedAndAdvancesCol) {
    const Field_Case& c = GetParam();
    channel.Col = 3;
    Put(channel, c.item, c.width);
    EXPECT_EQ(Written(), c.field);
    EXPECT_EQ(channel.Col, 3 + c.field.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Put_Integer_Field,
    ::testing::Values(
        Field_Case{5, Default_Width, "          5"}, Field_Case{10, Default_Width, "         10"},
        Field_Case{0, Default_Width, "          0"}, Field_Case{-7, Default_Width, "         -7"},
        Field_Case{std::numeric_limits<std::int32_t>::min(), Default_Width, "-2147483648"},
        Field_Case{std::numeric_limits<std::int32_t>::max(), Default_Width, " 2147483647"},
        Field_Case{-2147483647, 3, "-2147483647"}, Field_Case{12345, 5, "12345"},
        Field_Case{-1, 0, "-1"}, Field_Case{0, 0, "0"},
        Field_Case{7, 255, std::string(254, ' ') + "7"}),
    Field_Case_Name);

TEST_F(Writer_Test, ThreeFieldsMakeA33CharacterBodyEndingAtCol34) {
    Put(channel, 5);
    Put(channel, 27);
    Put(channel, 13);
    EXPECT_EQ(Written(), "          5         27         13");
    // Three fields of 11 characters move Col from 1 to 1 + 33.
    EXPECT_EQ(channel.Col, 34U);
}

TEST_F(Writer_Test, PutLineEndsTheLineAndResetsCol) {
    channel.Col = 12;
    Put_Line(channel, " in subprogram values of x, y, and z are ");
    // An empty line still writes its terminator, hence the second newline below.
    Put_Line(channel, "");
    EXPECT_EQ(Written(), " in subprogram values of x, y, and z are \n\n");
    EXPECT_EQ(channel.Col, 1U);
}

TEST_F(Writer_Test, PutLineWritesALineLongerThanItsBufferWhole) {
    const std::string long_line(1000, 'a');
    Put_Line(channel, long_line);
    EXPECT_EQ(Written(), long_line + "\n");
    EXPECT_EQ(channel.Col, 1U);
}

TEST_F(Writer_Test, PutTextAdvancesColByItsLength) {
    Put(channel, "abc");
    // Empty text writes nothing and leaves Col at 1 + 3.
    Put(channel, "");
    EXPECT_EQ(Written(), "abc");
    EXPECT_EQ(channel.Col, 4U);
}

TEST_F(Writer_Test, NewLineWritesSpacingTerminators) {
    channel.Col = 9;
    New_Line(channel, 3);
    EXPECT_EQ(Written(), "\n\n\n");
    EXPECT_EQ(channel.Col, 1U);
}

struct Terminate_Case {
    const char* name;
    File_Mode mode;
    std::size_t col;
    std::string written;
};

class Terminate_Line_Test : public Writer_Test,
                            public ::testing::WithParamInterface<Terminate_Case> {};

TEST_P(Terminate_Line_Test, EndsOnlyAnOpenOutputLine) {
    channel.mode = GetParam().mode;
    channel.Col = GetParam().col;
    Terminate_Line(channel);
    EXPECT_EQ(Written(), GetParam().written);
    // An empty expected output also means that Col must stay as it was set: the input case keeps
    // 34, while an ended line goes back to 1.
    EXPECT_EQ(channel.Col, GetParam().written.empty() ? GetParam().col : 1U);
}

// Col 2 is the smallest value that counts as an open line, and Col 1 means there is nothing to
// end. The input case has Col 34 so that only its mode can hold the terminator back.
INSTANTIATE_TEST_SUITE_P(
    Cases, Terminate_Line_Test,
    ::testing::Values(Terminate_Case{"OpenLine", File_Mode::Out_File, 34, "\n"},
                      Terminate_Case{"OneCharacter", File_Mode::Out_File, 2, "\n"},
                      Terminate_Case{"EndedLine", File_Mode::Out_File, 1, ""},
                      Terminate_Case{"Input", File_Mode::In_File, 34, ""}),
    Case_Name());

struct Failure_Case {
    const char* name;
    Operation operation;
    const char* message; // what the report will say of this failure
};

class Failed_Write : public ::testing::TestWithParam<Failure_Case> {};

// The stream refuses every write, so each operation fails at its first one.
TEST_P(Failed_Write, RaisesDeviceErrorNamingTheWriteAndKeepsCol) {
    Captured_Stream unwritable = Open_Unwritable_Stream();
    // Col must not be 1 here: Terminate_Line would then write nothing and so could not fail.
    // Starting at 7 also exposes a Col that was reset or advanced despite the failure.
    Channel channel{unwritable.descriptor, File_Mode::Out_File, 7, nullptr};
    try {
        GetParam().operation(channel);
        // Reached only when the operation returns normally; without it, a failure that went
        // unreported would pass the test.
        ADD_FAILURE() << "no Device_Error";
    } catch (const Device_Error& error) {
        EXPECT_EQ(error.message, GetParam().message);
    }
    EXPECT_EQ(channel.Col, 7U);
    Close_Captured_Stream(unwritable);
}

// Terminate_Line is expected to report New_Line's message, since the failing write is made there.
// A short Put_Line sends text and terminator in one write, so its message speaks of the whole
// line.
INSTANTIATE_TEST_SUITE_P(
    Operations, Failed_Write,
    ::testing::Values(
        Failure_Case{"PutText", Put_Text, "Put could not write the whole text"},
        Failure_Case{"PutInteger", Put_Integer, "Put could not write the whole integer field"},
        Failure_Case{"PutLine", Put_Heading, "Put_Line could not write the whole line"},
        // A line too long for Put_Line's buffer goes out as text first.
        Failure_Case{"PutLongLine", Put_Long_Line, "Put could not write the whole text"},
        Failure_Case{"NewLine", New_Line_Once, "New_Line could not write a line terminator"},
        Failure_Case{"TerminateLine", Terminate_Line,
                     "New_Line could not write a line terminator"}),
    Case_Name());

} // namespace
