//===- demonstration/swop.hpp - The procedure with three parameter modes -===//
// SPDX-License-Identifier: MIT
//
// Swop takes x as a read-only input, y as a value copied in and copied back,
// and z as a value that is only copied back. Its parameters are copies, not
// references to the caller's variables, so the copy-back is explicit: Swop
// returns the final y and z, and its caller stores them into its own
// variables once the call is over.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

namespace demonstration {

// What Swop hands back to its caller, in this order.
struct Swop_Result {
    std::int32_t y;
    std::int32_t z;
};

// Prints x and y as it received them and its own z as it starts, sets y to
// 27 and z to 13, prints again, and returns the final (y, z). z receives
// nothing from the caller: it starts at 0. Called only by the main
// procedure; writes four lines to Standard_Output and throws
// console_output::Device_Error if they cannot be written.
Swop_Result Swop(std::int32_t x, std::int32_t y);

} // namespace demonstration
