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

std::FILE* Open_Unbuffered(const std::filesystem::path& path, const char* mode) {
    std::FILE* const stream = std::fopen(path.string().c_str(), mode);
    if (stream == nullptr) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

} // namespace

Captured_Stream Open_Captured_Stream() {
    Captured_Stream capture;
    capture.path = Unique_Temporary_Path();
    capture.stream = Open_Unbuffered(capture.path, "wb");
    return capture;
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
    Captured_Stream capture;
    capture.path = Unique_Temporary_Path();
    std::fclose(Open_Unbuffered(capture.path, "wb"));
    capture.stream = Open_Unbuffered(capture.path, "rb");
    return capture;
}
