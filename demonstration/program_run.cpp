//===- demonstration/program_run.cpp - The program from entry to exit -===//
//
// Nothing below handles a failed write where it happens: Device_Error
// unwinds the main procedure to Run_Program, which is the one place that
// reports it. The report goes straight to the C library's standard error,
// not through the writer, because the writer is what just failed.
//
//===----------------------------------------------------------------------===//
#include "demonstration/program_run.hpp"

#include "console_output/text_writer.hpp"
#include "demonstration/swop.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace demonstration {

using console_output::Device_Error;
using console_output::New_Line;
using console_output::Put;
using console_output::Put_Line;

namespace {

// A line terminator, "raised ", the error's full name, " : ", its message
// and a line terminator. If even standard error cannot take it, the exit
// status is left to tell the story.
void Report(const Device_Error& error) {
    constexpr std::string_view name = Device_Error::name;
    static_cast<void>(std::fprintf(stderr, "\nraised %.*s : %.*s\n", static_cast<int>(name.size()),
                                   name.data(), static_cast<int>(error.message.size()),
                                   error.message.data()));
}

} // namespace

void Main_Procedure() {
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
