// SPDX-License-Identifier: MIT
// How much stack a run of the program may need: the bounds that the stack
// test holds on a real machine and .ci/check_stack_depth.sh holds under
// qemu-user. The stack's size is this header's; how much more a failing run
// may take is each processor's, in its row of cmake/processors.txt, which
// the build gives this header as SWOP_MOST_EXTRA_FOR_A_FAILURE.
//
// A failed write throws, and the C++ runtime's unwinder then runs below the
// program's deepest frame: libgcc's _Unwind_RaiseException and what it
// calls, which are not this program's code. The unwinder keeps a copy of
// every register of the processor, so its frames are the processor's own
// size: in the release program, under qemu-user, with Debian 12's GCC 12 and
// glibc 2.36, it goes 2,080 bytes below the throw on x86-64, 6,704 on 64-bit
// ARM, whose _Unwind_RaiseException alone takes a frame of 3,776 bytes, and
// 1,032 on 32-bit ARM, whose unwinder is a leaner one of its own. Above it, the
// program's own code goes no deeper when its output fails than in a normal
// run (which CI checks too); the deepest stack of a normal run is the C
// library's start-up, or the dynamic loader's.
//
// Measured there by .ci/check_stack_depth.sh, in bytes below the first stack
// pointer (normal run, failing run, difference), for the test preset's Debug
// program, linked dynamically, and the release preset's, linked statically:
//   x86-64:      5,640 / 6,184 / 544     4,872 / 4,872 / 0
//   64-bit ARM:  4,944 / 8,576 / 3,632   4,912 / 7,712 / 2,800
//   32-bit ARM:  3,928 / 3,928 / 0       4,444 / 4,444 / 0
// With Debian 13's libgcc_s (GCC 14) in place of Debian 12's, whose
// _Unwind_RaiseException takes a frame of 3,088 bytes, the Debug program's
// difference on 64-bit ARM is 2,128.
#pragma once

#include <cstddef>
#include <optional>

namespace stack_need {

// A normal run and a failing run must each fit in a stack of this size.
inline constexpr std::size_t Stack_Limit = 16 * 1024;

// How much more stack a failing run may take than a normal run, on the
// processor this is compiled for: what the measurements above need, with
// room for another toolchain's runtime. None for a processor not measured.
// Natively, on x86-64, the stack test finds the release program's failing
// run 1,600 bytes deeper than its normal one (doc/failures.md).
#if defined(SWOP_MOST_EXTRA_FOR_A_FAILURE) // the processor's row's, in bytes
inline constexpr std::optional<std::size_t> Most_Extra_For_A_Failure =
    SWOP_MOST_EXTRA_FOR_A_FAILURE;
#else
inline constexpr std::optional<std::size_t> Most_Extra_For_A_Failure = std::nullopt;
#endif

} // namespace stack_need
