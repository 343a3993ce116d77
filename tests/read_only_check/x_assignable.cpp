// SPDX-License-Identifier: MIT
// Sets y as Swop does, with an x that is not read-only: the assignment to x
// that the read-only check adds compiles.
#include <cstdint>

std::int32_t Set_Y(std::int32_t x, std::int32_t y) {
    y = 27;
    return x + y;
}
