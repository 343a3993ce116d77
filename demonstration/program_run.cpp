//===- demonstration/program_run.cpp - The program from entry to exit -===//
// SPDX-License-Identifier: MIT
//
// Nothing below handles a failed write where it happens: Device_Error
// unwinds the main procedure to Run_Program, which is the one place that
// reports it, straight to the standard error descriptor.
//
//===----------------------------------------------------------------------===//
#include "demonstration/program_run.hpp"

#include "console_output/text_writer.hpp"
#include "demonstration/swop.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace demonstration {

using console_output::Device_Error;
using console_output::New_Line;
using console_output::Put;
using console_output::Put_Line;

namespace {

// Room for the report: a line terminator, "raised ", the error's full name,
// " : ", its message and a line terminator. A longer message is cut.
constexpr std::size_t Report_Buffer_Size = 160;

// Copies as much of `piece` to `end` as fits before `limit`; returns the new end.
char* Append(char* end, const char* limit, std::string_view piece) {
    const auto taken = std::min(piece.size(), static_cast<std::size_t>(limit - end));
    return std::copy_n(piece.begin(), taken, end);
}

// The report is built in a small buffer and handed to standard error as one
// write. It goes through neither the writer's channels, which have just
// failed, nor stdio, whose formatting takes several KiB of stack: more than
// a small stack limit leaves, so the report would crash where the listing
// did not. If even standard error cannot take it, the exit status is left to
// tell the story.
void Report(const Device_Error& error) {
    std::array<char, Report_Buffer_Size> report{};
    const char* const last = &report.back(); // kept for the final line terminator
    char* end = Append(report.data(), last, "\nraised ");
    end = Append(end, last, Device_Error::name);
    if (!error.message.empty()) {
        end = Append(end, last, " : ");
        end = Append(end, last, error.message);
    }
    *end++ = '\n';
    const auto length = static_cast<std::size_t>(end - report.data());
    static_cast<void>(console_output::Write_Whole(console_output::Standard_Error_Descriptor,
                                                  std::string_view(report.data(), length)));
}

} // namespace

void Main_Procedure() {
    // x is const here too: nothing in the main procedure assigns
    // it, the copy-back included, and the compiler holds it to that.
    const std::int32_t x = 5;
    std::int32_t y = 10;
    std::int32_t z = 15;

    Put_Line(" in main program before call, values of x, y, and z are ");
    Put(x);
    Put(y);
    Put(z);
    New_Line();

    const Swop_Result result = Swop(x, y);
    y = result.y;
    z = result.z;

    Put_Line(" in main program after call, values of x, y, and z are ");
    Put(x);
    Put(y);
    Put(z);
    // No New_Line: this last line is left open, and Close_All ends it
    // at shutdown, when it closes Standard_Output. The writer counts
    // the column so that the output of a normal run ends with a whole
    // line, whatever the last call was; this line shows that at work.
}

int Run_Program() noexcept {
    try {
        console_output::Set_Up_Standard_Channels();
        Main_Procedure();
        console_output::Close_All();
        return 0;
    } catch (const Device_Error& error) {
        try {
            console_output::Close_All();
        } catch (const Device_Error&) {
            // Output is still failing; the first failure is the one to report.
        }
        Report(error);
        return 1;
    }
}

} // namespace demonstration
