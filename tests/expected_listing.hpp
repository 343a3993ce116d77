// The program's output, write by write, as the tests expect it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace expected {

inline constexpr std::array<std::string_view, 20> Writes = {
    " in main program before call, values of x, y, and z are \n",
    "          5",
    "         10",
    "         15",
    "\n",
    " in subprogram values of x, y, and z are \n",
    "          5",
    "         10",
    "          0",
    "\n",
    " in subprogram changed values of x,y, and z are \n",
    "          5",
    "         27",
    "         13",
    "\n",
    " in main program after call, values of x, y, and z are \n",
    "          5",
    "         27",
    "         13",
    "\n",
};

// Swop's own writes: lines 3 to 6.
inline constexpr std::size_t First_Swop_Write = 5;
inline constexpr std::size_t Swop_Write_Count = 10;

inline std::string Listing() {
    std::string listing;
    for (const std::string_view write : Writes) {
        listing += write;
    }
    return listing;
}

} // namespace expected
