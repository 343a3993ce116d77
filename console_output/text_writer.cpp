//===- console_output/text_writer.cpp - Unbuffered console text writer -===//
// SPDX-License-Identifier: MIT
//
// The writer hands its output straight to the process's standard streams by
// their descriptors, with no buffer in between: each text, each field, each
// line that fits the line buffer with its terminator and each line end is
// exactly one write, a failed write is seen at once by the call that made it,
// and the program pulls in no stream library at start-up. The descriptors stay
// in the platform's text mode: the writer hands them a line feed and, on
// Windows, the C runtime turns it into a carriage return and line feed.
//
//===----------------------------------------------------------------------===//
#include "console_output/text_writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(_WIN32)
#include <io.h>
#else
#include <csignal>
#include <signal.h> // sigprocmask
#include <sys/types.h>
#include <unistd.h>
#endif

namespace console_output {

Channel Standard_Input;
Channel Standard_Output;
Channel Standard_Error;
Channel* Open_Channels = nullptr;

// What differs between the platforms: how a block reaches a descriptor, and
// on every system but Windows, the signals that would end the process before
// a write to broken output could fail. Both say "not accepted in full" the
// same way, and the writer never retries.
#if defined(_WIN32)
bool Write_Whole(int descriptor, std::string_view block) {
    return _write(descriptor, block.data(), static_cast<unsigned>(block.size())) ==
           static_cast<int>(block.size());
}

namespace {

void Make_Broken_Output_Fail_As_A_Write() {}

} // namespace
#else
bool Write_Whole(int descriptor, std::string_view block) {
    return write(descriptor, block.data(), block.size()) == static_cast<ssize_t>(block.size());
}

namespace {

// A POSIX system ends the process with SIGPIPE when the reader of its output
// has gone, and with SIGXFSZ when a file reaches its size limit. Ignored or blocked,
// either becomes a failed write instead, which the program reports before it
// exits with status 1. A sandbox may refuse to change how a signal is
// handled; blocking it is then what is left. If that is refused as well,
// there is nothing more to try, and output that works still works.
void Make_Broken_Output_Fail_As_A_Write() {
    for (const int signal_number : {SIGPIPE, SIGXFSZ}) {
        if (std::signal(signal_number, SIG_IGN) == SIG_ERR) {
            sigset_t signals;
            sigemptyset(&signals);
            sigaddset(&signals, signal_number);
            static_cast<void>(sigprocmask(SIG_BLOCK, &signals, nullptr));
        }
    }
}

} // namespace
#endif

namespace {

constexpr char Line_Terminator = '\n';

// Room for a line of up to 255 characters and its terminator, so that
// Put_Line can hand both to the stream in one write.
constexpr std::size_t Line_Buffer_Size = 256;

// "-2147483648", the longest image of a 32-bit integer.
constexpr std::size_t Longest_Image = 11;

void Write_Block(const Channel& file, std::string_view block, std::string_view operation) {
    if (!Write_Whole(file.descriptor, block)) {
        throw Device_Error{operation};
    }
}

void Bind(Channel& file, int descriptor, File_Mode mode) {
    file = Channel{descriptor, mode, 1, Open_Channels};
    Open_Channels = &file;
}

} // namespace

void Set_Up_Standard_Channels() {
    Make_Broken_Output_Fail_As_A_Write();
    Open_Channels = nullptr;
    Bind(Standard_Input, Standard_Input_Descriptor, File_Mode::In_File);
    Bind(Standard_Output, Standard_Output_Descriptor, File_Mode::Out_File);
    Bind(Standard_Error, Standard_Error_Descriptor, File_Mode::Out_File);
}

void Close_All() {
    while (Open_Channels != nullptr) {
        Channel& file = *Open_Channels;
        Open_Channels = file.next;
        file.next = nullptr;
        Terminate_Line(file);
    }
}

std::string_view Integer_Field(std::int32_t item, Field width, Field_Buffer& buffer) {
    // std::to_chars takes the most negative value's magnitude without overflow.
    std::array<char, Longest_Image> image{};
    const char* const image_end =
        std::to_chars(image.data(), image.data() + image.size(), item, Default_Base).ptr;
    const std::string_view digits(image.data(), static_cast<std::size_t>(image_end - image.data()));

    const std::size_t columns = width;
    const std::size_t padding = columns > digits.size() ? columns - digits.size() : 0;
    std::fill_n(buffer.begin(), padding, ' ');
    std::copy(digits.begin(), digits.end(), buffer.begin() + static_cast<std::ptrdiff_t>(padding));
    return {buffer.data(), padding + digits.size()};
}

void Put(Channel& file, std::string_view item) {
    Write_Block(file, item, "Put could not write the whole text");
    file.Col += item.size();
}

void Put(Channel& file, std::int32_t item, Field width) {
    Field_Buffer buffer{};
    const std::string_view field = Integer_Field(item, width, buffer);
    Write_Block(file, field, "Put could not write the whole integer field");
    file.Col += field.size();
}

void Put_Line(Channel& file, std::string_view item) {
    if (item.size() < Line_Buffer_Size) {
        std::array<char, Line_Buffer_Size> line{};
        *std::copy(item.begin(), item.end(), line.begin()) = Line_Terminator;
        Write_Block(file, std::string_view(line.data(), item.size() + 1),
                    "Put_Line could not write the whole line");
    } else {
        Put(file, item);
        Write_Block(file, {&Line_Terminator, 1}, "Put_Line could not write the line terminator");
    }
    file.Col = 1;
}

void New_Line(Channel& file, std::size_t spacing) {
    for (std::size_t line = 0; line < spacing; ++line) {
        Write_Block(file, {&Line_Terminator, 1}, "New_Line could not write a line terminator");
        file.Col = 1;
    }
}

void Terminate_Line(Channel& file) {
    if (file.mode == File_Mode::Out_File && file.Col != 1) {
        New_Line(file, 1);
    }
}

} // namespace console_output
