//===- console_output/text_writer.cpp - Unbuffered console text writer -===//
//
// The writer sits directly on the C library's streams with their buffering
// switched off, so each call below makes exactly one write to the stream and
// a failed write is seen at once, by the call that made it. The streams stay
// in the platform's text mode: the writer hands them a line feed and, on
// Windows, the C library turns it into a carriage return and line feed.
//
//===----------------------------------------------------------------------===//
#include "console_output/text_writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <limits>

namespace console_output {

Channel Standard_Input;
Channel Standard_Output;
Channel Standard_Error;
Channel* Open_Channels = nullptr;

namespace {

constexpr char Line_Terminator = '\n';

// Room for a line of up to 255 characters and its terminator, so that
// Put_Line can hand both to the stream in one write.
constexpr std::size_t Line_Buffer_Size = 256;

// "-2147483648", the longest image of a 32-bit integer.
constexpr std::size_t Longest_Image = 11;

// The widest field: the largest width, padded, or an image wider than its width.
constexpr std::size_t Field_Buffer_Size = std::numeric_limits<Field>::max();

void Write_Block(Channel& file, std::string_view block, std::string_view operation) {
    if (std::fwrite(block.data(), 1, block.size(), file.stream) != block.size()) {
        throw Device_Error{operation};
    }
}

void Write_Terminator(Channel& file, std::string_view operation) {
    if (std::fputc(Line_Terminator, file.stream) == EOF) {
        throw Device_Error{operation};
    }
}

void Bind(Channel& file, std::FILE* stream, File_Mode mode) {
    file = Channel{stream, mode, 1, Open_Channels};
    Open_Channels = &file;
}

// Without this, Linux ends the process with SIGPIPE when the reader of its
// output has gone, and with SIGXFSZ when a file reaches its size limit. The
// program must instead see a failed write, report it and exit with status 1.
// (std::signal fails only for a signal number that does not exist.)
void Make_Broken_Output_Fail_As_A_Write() {
#if !defined(_WIN32)
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
}

} // namespace

void Set_Up_Standard_Channels() {
    Make_Broken_Output_Fail_As_A_Write();
    Open_Channels = nullptr;
    Bind(Standard_Input, stdin, File_Mode::In_File);
    Bind(Standard_Output, stdout, File_Mode::Out_File);
    Bind(Standard_Error, stderr, File_Mode::Out_File);
    // Unbuffered mode is always available, and nothing has been written yet.
    static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
    static_cast<void>(std::setvbuf(stderr, nullptr, _IONBF, 0));
}

void Close_All() {
    while (Open_Channels != nullptr) {
        Channel& file = *Open_Channels;
        Open_Channels = file.next;
        file.next = nullptr;
        Terminate_Line(file);
    }
}

void Put(Channel& file, std::string_view item) {
    Write_Block(file, item, "Put could not write the whole text");
    file.Col += item.size();
}

void Put(Channel& file, std::int32_t item, Field width) {
    // std::to_chars takes the most negative value's magnitude without overflow.
    std::array<char, Longest_Image> image{};
    const char* const image_end =
        std::to_chars(image.data(), image.data() + image.size(), item, Default_Base).ptr;
    const std::string_view digits(image.data(), static_cast<std::size_t>(image_end - image.data()));

    std::array<char, Field_Buffer_Size> field{};
    const std::size_t columns = width;
    const std::size_t padding = columns > digits.size() ? columns - digits.size() : 0;
    std::fill_n(field.begin(), padding, ' ');
    std::copy(digits.begin(), digits.end(), field.begin() + static_cast<std::ptrdiff_t>(padding));
    const std::string_view text(field.data(), padding + digits.size());

    Write_Block(file, text, "Put could not write the whole integer field");
    file.Col += text.size();
}

void Put_Line(Channel& file, std::string_view item) {
    if (item.size() < Line_Buffer_Size) {
        std::array<char, Line_Buffer_Size> line{};
        *std::copy(item.begin(), item.end(), line.begin()) = Line_Terminator;
        Write_Block(file, std::string_view(line.data(), item.size() + 1),
                    "Put_Line could not write the whole line");
    } else {
        Put(file, item);
        Write_Terminator(file, "Put_Line could not write the line terminator");
    }
    file.Col = 1;
}

void New_Line(Channel& file, std::size_t spacing) {
    for (std::size_t line = 0; line < spacing; ++line) {
        Write_Terminator(file, "New_Line could not write a line terminator");
        file.Col = 1;
    }
}

void Terminate_Line(Channel& file) {
    if (file.mode == File_Mode::Out_File && file.Col != 1) {
        New_Line(file, 1);
    }
}

} // namespace console_output
