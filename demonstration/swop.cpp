//===- demonstration/swop.cpp - The procedure with three parameter modes -===//
// SPDX-License-Identifier: MIT
//
// Where each mode lives: x is a const parameter, so the compiler refuses
// any assignment to it; y is a parameter, Swop's own copy of the caller's
// value, and goes back as the first member of the Swop_Result it returns;
// z is no parameter at all, so the caller's value cannot reach Swop, and
// goes back as the second member. The caller's two stores of that result
// are the copy back.
//
//===----------------------------------------------------------------------===//
#include "demonstration/swop.hpp"

#include "console_output/text_writer.hpp"

#include <cstdint>

namespace demonstration {

using console_output::New_Line;
using console_output::Put;
using console_output::Put_Line;

Swop_Result Swop(const std::int32_t x, std::int32_t y) {
    // Copy-back only: nothing comes in, so z starts from a value of
    // Swop's own choosing. Read uninitialised, it would be undefined
    // behaviour in C++17, the standard swop is built to.
    std::int32_t z = 0;

    Put_Line(" in subprogram values of x, y, and z are ");
    Put(x);
    Put(y);
    Put(z);
    New_Line();

    Put_Line(" in subprogram changed values of x,y, and z are ");
    y = 27;
    z = 13;
    Put(x);
    Put(y);
    Put(z);
    New_Line();

    return Swop_Result{y, z};
}

} // namespace demonstration
