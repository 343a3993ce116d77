// SPDX-License-Identifier: MIT
// The built program run through the platform's command processor, as a user
// runs it: with its output sent to a file, it writes the listing with the
// platform's own line ends (CR LF on Windows, made by the stream's text
// mode); with an output that cannot take a write, it reports on standard
// error and exits 1.
#include "built_program.hpp"
#include "captured_stream.hpp"
#include "case_name.hpp"
#include "expected_listing.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <sys/wait.h>
#endif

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

// The built program's command, each word quoted, with `arguments` after it.
std::string Command_Line(const std::string& arguments) {
    std::string command;
    for (const std::string& word : Program_Command()) {
        command += "\"" + word + "\" ";
    }
    return command + arguments;
}

// cmd.exe drops the outer quotes of a command line that begins with one.
std::string For_Command_Processor(const std::string& command) {
#if defined(_WIN32)
    return "\"" + command + "\"";
#else
    return command;
#endif
}

struct Run_Output {
    int status;
    std::string out;
    std::string err;
};

Run_Output Run_Program(const std::string& arguments) {
    const std::filesystem::path out = Create_Temporary_File();
    const std::filesystem::path err = Create_Temporary_File();
    const std::string command =
        Command_Line(arguments) + " > \"" + out.string() + "\" 2> \"" + err.string() + "\"";
    const int status = std::system(For_Command_Processor(command).c_str());
    Run_Output result{status, Read_File(out), Read_File(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// The numbers on line `line` (from 1) of `text`, a listing.
std::vector<std::string> Values_On_Line(const std::string& text, std::size_t line) {
    std::istringstream lines(text);
    std::string wanted;
    for (std::size_t index = 0; index < line && std::getline(lines, wanted); ++index) {
    }
    std::istringstream words(wanted);
    std::vector<std::string> values;
    for (std::string word; words >> word;) {
        if (word.find_first_not_of("-0123456789") == std::string::npos) {
            values.push_back(word);
        }
    }
    return values;
}

// The copy-back of y and of z, seen first: each comes home only by the main
// procedure's assignment from Swop's result, and a dropped one leaves the
// caller's value of before the call on the last line, where the listing has
// the value Swop hands back. Every test that runs the program depends on
// this one (tests/CMakeLists.txt), so that CTest runs it first and its
// failure, which names the missing line, comes before the symptoms.
TEST(Copy_Back, BringsYAndZHomeFromSwop) {
    const Run_Output result = Run_Program("");
    std::string out = result.out;
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    const std::vector<std::string> before = Values_On_Line(out, 2);
    const std::vector<std::string> after = Values_On_Line(out, 8);
    const std::vector<std::string> expected_after = Values_On_Line(expected::Listing(), 8);
    ASSERT_EQ(expected_after.size(), 3U);
    struct Copy_Back_Case {
        const char* name;
        std::size_t field;
    };
    for (const Copy_Back_Case c : {Copy_Back_Case{"y", 1}, Copy_Back_Case{"z", 2}}) {
        if (before.size() != 3 || after.size() != 3) {
            ADD_FAILURE() << "the listing's lines 2 and 8 do not each hold x, y and z:\n" << out;
            return;
        }
        const std::string& value = after[c.field];
        if (value != expected_after[c.field] && value == before[c.field]) {
            ADD_FAILURE() << "copy-back of " << c.name << ": after the call " << c.name << " is "
                          << value << ", its value before the call, not " << expected_after[c.field]
                          << ", the value Swop hands back: the main "
                          << "procedure does not copy " << c.name << " back (" << c.name
                          << " = result." << c.name << ";)";
        } else {
            EXPECT_EQ(value, expected_after[c.field])
                << "copy-back of " << c.name << ": the value the last line shows for it";
        }
    }
}

TEST(Program_Output, IsTheListingWithThePlatformsLineEnds) {
    for (const std::string arguments : {"", "-h --version 7"}) {
        const Run_Output result = Run_Program(arguments);
        EXPECT_EQ(result.out, With_Platform_Line_Ends(expected::Listing())) << arguments;
        // Each line end takes Line_End's size: two bytes where it is CR LF.
        const std::string listing = expected::Listing();
        const auto lines =
            static_cast<std::size_t>(std::count(listing.begin(), listing.end(), '\n'));
        EXPECT_EQ(result.out.size(), listing.size() + lines * (Line_End.size() - 1)) << arguments;
        EXPECT_EQ(result.err, "") << arguments;
        EXPECT_EQ(result.status, 0) << arguments;
    }
}

// An output that refuses the program's first write, made as a user would
// make it. `FILE` in the redirection stands for an empty file.
struct Failing_Output {
    const char* name;
    const char* before_program;
    const char* redirection;
};

const Failing_Output Failing_Outputs[] = {
    {"Closed", "", ">&-"},
    {"OpenForReadingOnly", "", "1<FILE"},
#if !defined(_WIN32)
    {"FileSizeLimitZero", "ulimit -f 0; ", ">FILE"},
#endif
};

#if defined(_WIN32)
// cmd.exe can neither close a handle nor open one for reading only, so the
// test does it: it points its own descriptor 1 at the output, which the C
// runtime hands on to cmd.exe and the program as their standard output, and
// afterwards puts its own back.
Run_Output Run_With_Failing_Output(const Failing_Output& output,
                                   const std::filesystem::path& file) {
    const std::filesystem::path err = Create_Temporary_File();
    std::fflush(stdout);
    const int own_output = _dup(1);
    if (std::string_view(output.redirection) == ">&-") {
        _close(1);
    } else {
        const int read_only = _open(file.string().c_str(), _O_RDONLY);
        _dup2(read_only, 1);
        _close(read_only);
    }
    const std::string command = Command_Line("2> \"" + err.string() + "\"");
    const int status = std::system(For_Command_Processor(command).c_str());
    _dup2(own_output, 1);
    _close(own_output);
    Run_Output result{status, "", Read_File(err)};
    std::filesystem::remove(err);
    return result;
}
#else
// The shell sends the program's standard error to the pipe that popen reads
// (`2>&1` comes first), then its standard output where the case says.
Run_Output Run_With_Failing_Output(const Failing_Output& output,
                                   const std::filesystem::path& file) {
    std::string redirection = output.redirection;
    const std::size_t placeholder = redirection.find("FILE");
    if (placeholder != std::string::npos) {
        redirection.replace(placeholder, 4, "\"" + file.string() + "\"");
    }
    const std::string command = output.before_program + Command_Line("2>&1 " + redirection);
    std::FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "", ""};
    }
    std::string err;
    std::array<char, 512> buffer{};
    std::size_t length = 0;
    while ((length = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        err.append(buffer.data(), length);
    }
    int wait_status = pclose(pipe); // not const: macOS's WEXITSTATUS casts its argument
    return {WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1, "", err};
}
#endif

class Refused_Output : public ::testing::TestWithParam<Failing_Output> {};

// The program's first write fails: the report goes to standard error, the
// exit status is 1, and nothing reaches the output.
TEST_P(Refused_Output, ReportsOnStandardErrorAndExitsOne) {
    const std::filesystem::path file = Create_Temporary_File();
    const Run_Output result = Run_With_Failing_Output(GetParam(), file);
    EXPECT_EQ(result.err, With_Platform_Line_Ends(expected::Report_For_Write(0)));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Read_File(file), "");
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Outputs, Refused_Output, ::testing::ValuesIn(Failing_Outputs),
                         Case_Name());

} // namespace
