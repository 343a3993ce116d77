//===- demonstration/program_run.hpp - The program from entry to exit -===//
// SPDX-License-Identifier: MIT
//
// The main procedure, and the run around it: start-up, shutdown, and the one
// last-chance step that turns a failed write into a report and status 1.
//
//===----------------------------------------------------------------------===//
#pragma once

namespace demonstration {

// Sets x, y and z to 5, 10 and 15, prints them, calls Swop, stores the pair
// it returns into y and z, and prints them again. The last line is left
// open; closing Standard_Output at shutdown ends it. Writes only through the
// text writer and throws console_output::Device_Error on a failed write.
void Main_Procedure();

// Sets up the standard channels, runs Main_Procedure and closes the
// channels. Returns the process's exit status: 0 after a normal run, 1 after
// a write that failed, once the report is on standard error. Never throws.
int Run_Program() noexcept;

} // namespace demonstration
