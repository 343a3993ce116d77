// SPDX-License-Identifier: MIT
// The program's output, write by write, as the tests expect it, from the
// listing's one home, expected_writes.inc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace expected {

inline const std::vector<std::string_view> Writes = {
#include "expected_writes.inc"
};

// Swop's own writes: lines 3 to 6.
inline constexpr std::size_t First_Swop_Write = 5;
inline constexpr std::size_t Swop_Write_Count = 10;

// The first `count` writes, as they reach a file.
inline std::string First_Writes(std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += Writes.at(index);
    }
    return text;
}

inline std::string Listing() {
    return First_Writes(Writes.size());
}

// The write during which a file that takes only `limit` bytes fills up.
inline std::size_t Write_That_Fills(std::size_t limit) {
    std::size_t index = 0;
    while (First_Writes(index + 1).size() <= limit) {
        ++index;
    }
    return index;
}

// What the program writes to standard error when the write at `index` fails.
inline std::string Report_For_Write(std::size_t index) {
    const std::string_view write = Writes.at(index);
    std::string_view message = "Put could not write the whole integer field";
    if (write == "\n") {
        message = "New_Line could not write a line terminator";
    } else if (write.back() == '\n') {
        message = "Put_Line could not write the whole line";
    }
    return "\nraised console_output::Device_Error : " + std::string(message) + "\n";
}

} // namespace expected
