// SPDX-License-Identifier: MIT
// Runs the built program as a child process, with its standard streams sent
// wherever a test needs them, and collects what it wrote and how it ended.
#pragma once

#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

enum class Output {
    Packet_Pipe, // one packet per write, so the writes can be counted
    Pipe,        // a plain pipe, read once the program has ended
    File,        // a regular file, read back after the run
    Dev_Full,    // every write fails with "no space"
    Closed,      // the descriptor is not open at all
    Read_Only,   // open, but not for writing
    Broken_Pipe, // a pipe whose reader has gone
    With_Output, // standard error only: wherever standard output goes, as 2>&1
};

struct Child_Options {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    Output out = Output::Packet_Pipe;
    Output err = Output::Pipe;
    bool stdin_closed = false;
    std::optional<rlim_t> file_size_limit;   // RLIMIT_FSIZE in the child, in bytes
    std::optional<rlim_t> stack_size_limit;  // RLIMIT_STACK in the child, in bytes
    bool fixed_addresses = false;            // no address randomisation in the child
    std::vector<std::string> command_prefix; // run under another program, such as strace
};

struct Child_Result {
    int exit_status = -1; // -1 when the child was killed by a signal
    int signal = 0;
    std::vector<std::string> out_writes; // Packet_Pipe only: one string a write
    std::vector<std::string> err_writes; // likewise, for standard error
    std::string out;
    std::string err; // Packet_Pipe, Pipe or File only; With_Output: in `out`
};

// Runs `command`, the program and whatever starts it, with `options` and
// waits for it to end.
Child_Result Run_Child(const std::vector<std::string>& command, const Child_Options& options);
