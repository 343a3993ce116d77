// SPDX-License-Identifier: MIT
// How the writer splits its output into writes, seen on a packet pipe where
// every write arrives as a packet of its own; and how it fails on a file
// that takes only part of a write.
#include "captured_stream.hpp"
#include "case_name.hpp"
#include "console_output/text_writer.hpp"
#include "packet_pipe.hpp"
#include "writer_operations.hpp"

#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace console_output;
using namespace writer_operations;
using Writes = std::vector<std::string>;

struct Boundary_Case {
    const char* name;
    Operation operation;
    Writes writes;
};

class Write_Boundaries : public ::testing::TestWithParam<Boundary_Case> {};

TEST_P(Write_Boundaries, EachPieceIsOneWrite) {
    Packet_Pipe pipe = Open_Packet_Pipe();
    Channel channel{pipe.write_end, File_Mode::Out_File, 7, nullptr};
    GetParam().operation(channel);
    EXPECT_EQ(Read_Packets(pipe), GetParam().writes);
    Close_Packet_Pipe(pipe);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Write_Boundaries,
    ::testing::Values(Boundary_Case{"PutText", Put_Text, Writes{"some text"}},
                      Boundary_Case{"PutInteger", Put_Integer, Writes{"         42"}},
                      Boundary_Case{"PutLineWithItsTerminator", Put_Heading, Writes{"a heading\n"}},
                      Boundary_Case{"PutLineOf255WithItsTerminator", Put_Line_Of_255,
                                    Writes{std::string(255, 'c') + "\n"}},
                      Boundary_Case{"PutLineOf256ThenItsTerminator", Put_Line_Of_256,
                                    Writes{std::string(256, 'd'), "\n"}},
                      Boundary_Case{"PutLongLineThenItsTerminator", Put_Long_Line,
                                    Writes{std::string(300, 'b'), "\n"}},
                      Boundary_Case{"NewLineOneTerminatorEach", New_Line_Three_Times,
                                    Writes{"\n", "\n", "\n"}},
                      Boundary_Case{"TerminateLine", Terminate_Line, Writes{"\n"}}),
    Case_Name());

struct Partial_Case {
    const char* name;
    Operation operation;
    rlim_t capacity;     // the bytes the file may grow to
    std::size_t col;     // Col after the failure, from 7 before the call
    const char* message; // what the report will say of the failure
};

class Partial_Write : public ::testing::TestWithParam<Partial_Case> {};

// The file takes the first `capacity` bytes of the output and no more: the
// write that goes past them raises Device_Error naming itself, and Col keeps
// what it had before that write.
TEST_P(Partial_Write, RaisesDeviceErrorAtTheWriteThatFails) {
    const Partial_Case& c = GetParam();
    Captured_Stream capture = Open_Captured_Stream();
    Channel channel{capture.descriptor, File_Mode::Out_File, 7, nullptr};
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous_limit{};
    getrlimit(RLIMIT_FSIZE, &previous_limit);
    const rlimit limit{c.capacity, previous_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);

    std::string message;
    try {
        c.operation(channel);
    } catch (const Device_Error& error) {
        message = error.message;
    }

    setrlimit(RLIMIT_FSIZE, &previous_limit);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(channel.Col, c.col);
    EXPECT_EQ(Contents(capture).size(), c.capacity);
    Close_Captured_Stream(capture);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Partial_Write,
    ::testing::Values(
        Partial_Case{"PutText", Put_Text, 4, 7, "Put could not write the whole text"},
        Partial_Case{"PutInteger", Put_Integer, 4, 7,
                     "Put could not write the whole integer field"},
        Partial_Case{"PutLine", Put_Heading, 4, 7, "Put_Line could not write the whole line"},
        Partial_Case{"PutLongLine", Put_Long_Line, 4, 7, "Put could not write the whole text"},
        // The long line's text goes out whole, and Put moves Col past it;
        // then its terminator finds the file full.
        Partial_Case{"PutLongLineButNotItsTerminator", Put_Long_Line, 300, 307,
                     "Put_Line could not write the line terminator"}),
    Case_Name());

} // namespace
