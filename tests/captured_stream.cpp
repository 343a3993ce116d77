#include "captured_stream.hpp"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::filesystem::path Unique_Temporary_Path() {
    static std::atomic<unsigned> counter{0};
    const auto now = std::filesystem::file_time_type::clock::now().time_since_epoch().count();
    return std::filesystem::temp_directory_path() /
           ("swop-test-" + std::to_string(now) + "-" + std::to_string(counter++));
}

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
    return Open(Unique_Temporary_Path(), "wb");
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
    const std::filesystem::path path = Unique_Temporary_Path();
    std::fclose(Open(path, "wb").stream);
    return Open(path, "rb");
}
