//===- demonstration/swop.cpp - The procedure with three parameter modes -===//
// SPDX-License-Identifier: MIT
//
// The modes live in the parameter list: x is const, so the compiler refuses
// any assignment to it; y is Swop's own copy of the caller's value; z is not
// a parameter at all, so the caller's value cannot reach Swop.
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
    // Copy-back only: nothing comes in, so z starts from a value of Swop's
    // own choosing. Reading it uninitialised would be undefined behaviour.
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
