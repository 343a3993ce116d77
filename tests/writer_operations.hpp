// SPDX-License-Identifier: MIT
// One call each on the writer, for tables of cases that try them all.
#pragma once

#include "console_output/text_writer.hpp"

#include <string>

namespace writer_operations {

using console_output::Channel;
using Operation = void (*)(Channel&);

inline void Put_Text(Channel& file) {
    console_output::Put(file, "some text");
}
inline void Put_Integer(Channel& file) {
    console_output::Put(file, 42);
}
inline void Put_Heading(Channel& file) {
    console_output::Put_Line(file, "a heading");
}
inline void Put_Long_Line(Channel& file) {
    console_output::Put_Line(file, std::string(300, 'b'));
}
// The longest line that fits in Put_Line's 256-byte buffer with its
// terminator, and the shortest that does not.
inline void Put_Line_Of_255(Channel& file) {
    console_output::Put_Line(file, std::string(255, 'c'));
}
inline void Put_Line_Of_256(Channel& file) {
    console_output::Put_Line(file, std::string(256, 'd'));
}
inline void New_Line_Once(Channel& file) {
    console_output::New_Line(file, 1);
}
inline void New_Line_Three_Times(Channel& file) {
    console_output::New_Line(file, 3);
}

} // namespace writer_operations
