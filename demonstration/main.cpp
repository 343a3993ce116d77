//===- demonstration/main.cpp - Process entry ----------------------------===//
// SPDX-License-Identifier: MIT
//
// The program takes no input: its arguments and environment are ignored.
//
//===----------------------------------------------------------------------===//
#include "demonstration/program_run.hpp"

int main() {
    return demonstration::Run_Program();
}
