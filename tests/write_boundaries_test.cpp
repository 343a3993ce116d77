// How the writer splits its output into writes, seen on a packet pipe where
// every write arrives as a packet of its own; and how it fails on a device
// that takes only part of a write.
#include "case_name.hpp"
#include "console_output/text_writer.hpp"
#include "packet_pipe.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace console_output;
using Writes = std::vector<std::string>;
using Operation = void (*)(Channel&);

void Put_Text(Channel& file) {
    Put(file, "some text");
}
void Put_Integer(Channel& file) {
    Put(file, 42);
}
void Put_Heading(Channel& file) {
    Put_Line(file, "a heading");
}
void Put_Long_Line(Channel& file) {
    Put_Line(file, std::string(300, 'b'));
}
void New_Line_Three_Times(Channel& file) {
    New_Line(file, 3);
}

struct Boundary_Case {
    const char* name;
    Operation operation;
    Writes writes;
};

class Write_Boundaries : public ::testing::TestWithParam<Boundary_Case> {};

TEST_P(Write_Boundaries, EachPieceIsOneWrite) {
    Packet_Pipe pipe = Open_Packet_Pipe();
    Channel channel{pipe.stream, File_Mode::Out_File, 7, nullptr};
    GetParam().operation(channel);
    EXPECT_EQ(Read_Packets(pipe), GetParam().writes);
    Close_Packet_Pipe(pipe);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Write_Boundaries,
    ::testing::Values(Boundary_Case{"PutText", Put_Text, Writes{"some text"}},
                      Boundary_Case{"PutInteger", Put_Integer, Writes{"         42"}},
                      Boundary_Case{"PutLineWithItsTerminator", Put_Heading, Writes{"a heading\n"}},
                      Boundary_Case{"PutLongLineThenItsTerminator", Put_Long_Line,
                                    Writes{std::string(300, 'b'), "\n"}},
                      Boundary_Case{"NewLineOneTerminatorEach", New_Line_Three_Times,
                                    Writes{"\n", "\n", "\n"}},
                      Boundary_Case{"TerminateLine", Terminate_Line, Writes{"\n"}}),
    Case_Name());

// A device that takes `capacity` bytes in all, then refuses the rest.
struct Limited_Device {
    std::string taken;
    std::size_t capacity;
};

ssize_t Take(void* cookie, const char* data, std::size_t size) {
    auto& device = *static_cast<Limited_Device*>(cookie);
    // A cookie stream reports an error as 0 bytes taken.
    const std::size_t accepted = std::min(device.capacity - device.taken.size(), size);
    device.taken.append(data, accepted);
    return static_cast<ssize_t>(accepted);
}

struct Partial_Case {
    const char* name;
    Operation operation;
};

class Partial_Write : public ::testing::TestWithParam<Partial_Case> {};

// The device takes the first 4 bytes of the block: the operation raises
// Device_Error, leaves Col alone, and does not write those bytes again.
TEST_P(Partial_Write, RaisesDeviceErrorAndWritesNothingTwice) {
    Limited_Device device{"", 4};
    std::FILE* const stream = fopencookie(&device, "w", {nullptr, Take, nullptr, nullptr});
    std::setvbuf(stream, nullptr, _IONBF, 0);
    Channel channel{stream, File_Mode::Out_File, 7, nullptr};
    EXPECT_THROW(GetParam().operation(channel), Device_Error);
    EXPECT_EQ(channel.Col, 7U);
    EXPECT_EQ(device.taken.size(), 4U);
    std::fclose(stream);
}

INSTANTIATE_TEST_SUITE_P(Operations, Partial_Write,
                         ::testing::Values(Partial_Case{"PutText", Put_Text},
                                           Partial_Case{"PutInteger", Put_Integer},
                                           Partial_Case{"PutLine", Put_Heading},
                                           Partial_Case{"PutLongLine", Put_Long_Line}),
                         Case_Name());

} // namespace
