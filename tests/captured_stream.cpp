// SPDX-License-Identifier: MIT
#include "captured_stream.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#include <array>
#include <windows.h>
#else
#include <stdlib.h> // mkstemp
#include <unistd.h>
#endif

#if defined(_WIN32)
std::filesystem::path Create_Temporary_File() {
    std::array<wchar_t, MAX_PATH> name{};
    if (GetTempFileNameW(std::filesystem::temp_directory_path().c_str(), L"swp", 0, name.data()) ==
        0) {
        throw std::runtime_error("cannot create a temporary file");
    }
    return name.data();
}
#else
std::filesystem::path Create_Temporary_File() {
    std::string name = (std::filesystem::temp_directory_path() / "swop-test-XXXXXX").string();
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        throw std::runtime_error("cannot create a temporary file from " + name);
    }
    close(descriptor);
    return name;
}
#endif

std::string Read_File(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

namespace {

Captured_Stream Open(const std::filesystem::path& path, const char* mode) {
    std::FILE* const stream = std::fopen(path.string().c_str(), mode);
    if (stream == nullptr) {
        throw std::runtime_error("cannot open " + path.string());
    }
#if defined(_WIN32)
    return {stream, _fileno(stream), path};
#else
    return {stream, fileno(stream), path};
#endif
}

} // namespace

Captured_Stream Open_Captured_Stream() {
    return Open(Create_Temporary_File(), "wb");
}

std::string Contents(const Captured_Stream& capture) {
    return Read_File(capture.path);
}

void Close_Captured_Stream(Captured_Stream& capture) {
    std::fclose(capture.stream);
    std::filesystem::remove(capture.path);
    capture = Captured_Stream{};
}

Captured_Stream Open_Unwritable_Stream() {
    return Open(Create_Temporary_File(), "rb");
}
