//===- console_output/text_writer.hpp - Unbuffered console text writer -===//
// SPDX-License-Identifier: MIT
//
// All of the program's output goes through here. The writer keeps one small
// record per standard channel, writes each line, field and line end to the
// stream as a single write, and counts the column so that a line left open
// can be ended when the channel is closed at shutdown.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace console_output {

enum class File_Mode { In_File, Out_File };

// The writer's record for one standard stream, which it reaches by its
// descriptor. `Col` is the column, counted from 1, at which the next
// character will be written.
struct Channel {
    int descriptor = -1;
    File_Mode mode = File_Mode::Out_File;
    std::size_t Col = 1;
    Channel* next = nullptr; // the list of open channels, newest first
};

// The width of an integer field in columns.
using Field = std::uint8_t;

// 11 columns hold the longest image of a 32-bit integer, "-2147483648".
inline constexpr Field Default_Width = 11;
inline constexpr int Default_Base = 10;

// Room for the widest field: the largest width, or an image wider than its width.
using Field_Buffer = std::array<char, std::numeric_limits<Field>::max()>;

// Raised when a stream does not accept a write in full. `message` names the
// operation whose write failed; it is always a string literal.
struct Device_Error {
    static constexpr std::string_view name = "console_output::Device_Error";
    std::string_view message;
};

// The process's standard streams are descriptors 0, 1 and 2 everywhere.
inline constexpr int Standard_Input_Descriptor = 0;
inline constexpr int Standard_Output_Descriptor = 1;
inline constexpr int Standard_Error_Descriptor = 2;

// Bound by Set_Up_Standard_Channels. Standard_Output is the current output
// channel from then until Close_All.
extern Channel Standard_Input;
extern Channel Standard_Output;
extern Channel Standard_Error;

// Head of the list of open channels: Standard_Error, Standard_Output,
// Standard_Input after start-up, empty after Close_All.
extern Channel* Open_Channels;

// Binds the three channels to the process's standard streams at column 1 and
// links them into the open list. The writer keeps no output buffer between
// calls: every write reaches the process's output at once. A write to an
// output that cannot take it fails as Device_Error instead of ending the
// process with a signal.
void Set_Up_Standard_Channels();

// Hands `block` to the stream behind `descriptor` as one write, the way
// every channel's writes go (in text mode on Windows), but past the channels
// and their columns. True if the stream took the whole block. For the report
// of a failed write, which cannot go through the channel that failed.
bool Write_Whole(int descriptor, std::string_view block);

// Closes every open channel, newest first: each is unlinked, then its last
// line is ended by Terminate_Line. The process's streams stay open. Throws
// Device_Error if a line end cannot be written; the channels not yet reached
// stay on the list, so a later Close_All goes on from there.
void Close_All();

// The decimal image of `item`, right-aligned in `width` columns: padded on
// the left with spaces, never cut. Built in `buffer`, which the result views.
std::string_view Integer_Field(std::int32_t item, Field width, Field_Buffer& buffer);

// Each of these writes through `file` and throws Device_Error if the stream
// does not accept one of its writes in full. `Col` counts only the writes
// that went out whole: it is as it was before the write that failed, which
// for Put and for the usual Put_Line is as it was before the call, but for
// a Put_Line of 256 characters or more, whose text went out before its
// terminator failed, is moved past the text, and for a New_Line that failed
// after its first terminator is 1.

// Writes `item` as one write and advances `Col` by its length.
void Put(Channel& file, std::string_view item);

// Writes Integer_Field(item, width) as one write.
void Put(Channel& file, std::int32_t item, Field width = Default_Width);

// Writes `item` and one line terminator together as one write when they fit
// in a 256-byte line buffer (as every heading here does): a buffer on the
// stack of this call that joins the text and its line end, and lives no
// longer than that one write. A longer text goes as one write and its
// terminator as a second. `Col` becomes 1.
void Put_Line(Channel& file, std::string_view item);

// Writes `spacing` line terminators, one write each; `Col` becomes 1.
void New_Line(Channel& file, std::size_t spacing = 1);

// Ends an open line: on an output channel whose `Col` is not 1, writes one
// line terminator as New_Line does. Input channels are left alone.
void Terminate_Line(Channel& file);

// The same operations on the current output channel, Standard_Output.
inline void Put(std::int32_t item, Field width = Default_Width) {
    Put(Standard_Output, item, width);
}
inline void Put_Line(std::string_view item) {
    Put_Line(Standard_Output, item);
}
inline void New_Line(std::size_t spacing = 1) {
    New_Line(Standard_Output, spacing);
}

} // namespace console_output
