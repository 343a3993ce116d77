// SPDX-License-Identifier: MIT
// Sets y as Swop does, but has no x: the assignment to x that the read-only
// check adds is refused, though not because x is read-only.
#include <cstdint>

std::int32_t Set_Y(std::int32_t y) {
    y = 27;
    return y;
}
