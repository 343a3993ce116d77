// SPDX-License-Identifier: MIT
// The built program run through the platform's command processor, with its
// output sent to a file: the listing with the platform's own line ends, CR LF
// on Windows, made by the stream's text mode.
#include "built_program.hpp"
#include "captured_stream.hpp"
#include "expected_listing.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

#if defined(_WIN32)
constexpr std::string_view Line_End = "\r\n";
#else
constexpr std::string_view Line_End = "\n";
#endif

std::string With_Platform_Line_Ends(const std::string& text) {
    std::string converted;
    for (const char character : text) {
        if (character == '\n') {
            converted += Line_End;
        } else {
            converted += character;
        }
    }
    return converted;
}

struct Run_Output {
    int status;
    std::string out;
    std::string err;
};

Run_Output Run_Program(const std::string& arguments) {
    const std::filesystem::path out = Create_Temporary_File();
    const std::filesystem::path err = Create_Temporary_File();
    std::string command;
    for (const std::string& word : Program_Command()) {
        command += "\"" + word + "\" ";
    }
    command += arguments + " > \"" + out.string() + "\" 2> \"" + err.string() + "\"";
#if defined(_WIN32)
    command = "\"" + command + "\""; // cmd.exe drops the outer quotes
#endif
    const int status = std::system(command.c_str());
    Run_Output result{status, Read_File(out), Read_File(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

TEST(Program_Output, IsTheListingWithThePlatformsLineEnds) {
    for (const std::string arguments : {"", "-h --version 7"}) {
        const Run_Output result = Run_Program(arguments);
        EXPECT_EQ(result.out, With_Platform_Line_Ends(expected::Listing())) << arguments;
        EXPECT_EQ(result.out.size(), 332 + 8 * Line_End.size()) << arguments;
        EXPECT_EQ(result.err, "") << arguments;
        EXPECT_EQ(result.status, 0) << arguments;
    }
}

} // namespace
