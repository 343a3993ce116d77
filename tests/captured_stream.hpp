// SPDX-License-Identifier: MIT
// A temporary file for tests that read back what a writer wrote through its
// descriptor. Binary mode, so the bytes read back are the bytes written on
// every platform.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

struct Captured_Stream {
    std::FILE* stream = nullptr;
    int descriptor = -1; // the stream's own
    std::filesystem::path path;
};

Captured_Stream Open_Captured_Stream();

// Creates a new, empty file in the temporary folder, under a name that no
// other file has, the platform's own way, and returns its path.
std::filesystem::path Create_Temporary_File();

// The whole file, or nothing if there is none.
std::string Read_File(const std::filesystem::path& path);

// Everything written to the stream so far.
std::string Contents(const Captured_Stream& capture);

void Close_Captured_Stream(Captured_Stream& capture);

// A stream that refuses every write: an empty file opened for reading. Close it with
// Close_Captured_Stream.
Captured_Stream Open_Unwritable_Stream();
