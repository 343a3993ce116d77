// SPDX-License-Identifier: MIT
// The built program, run as a child process with its output sent to packet
// pipes, files, /dev/full and worse.
#include "built_program.hpp"
#include "case_name.hpp"
#include "child_process.hpp"
#include "expected_listing.hpp"

#include <cstdio>
#include <elf.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Writes = std::vector<std::string>;

Writes Expected_Writes() {
    return Writes(expected::Writes.begin(), expected::Writes.end());
}

struct Run_Case {
    const char* name;
    Child_Options options;
};

class Normal_Run : public ::testing::TestWithParam<Run_Case> {};

// Each heading with its terminator, each field and each line end is one
// write, 20 in all; nothing the caller hands in changes them.
TEST_P(Normal_Run, WritesTheListingInTwentyWritesAndExitsZero) {
    const Child_Result result = Run_Child(Program, GetParam().options);
    EXPECT_EQ(result.out_writes, Expected_Writes());
    EXPECT_EQ(result.out, expected::Listing());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 0);
}

Child_Options With_Arguments() {
    Child_Options options;
    options.arguments = {"-h", "--version", "", "x=1", "7"};
    return options;
}

Child_Options With_Environment() {
    Child_Options options;
    options.environment = {"LANG=de_DE.UTF-8", "LC_ALL=tr_TR.UTF-8", "LC_NUMERIC=ar_EG.UTF-8",
                           "POSIXLY_CORRECT=1", "COLUMNS=20"};
    return options;
}

Child_Options With_Stdin_Closed() {
    Child_Options options;
    options.stdin_closed = true;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Callers, Normal_Run,
                         ::testing::Values(Run_Case{"Plain", {}},
                                           Run_Case{"Arguments", With_Arguments()},
                                           Run_Case{"Environment", With_Environment()},
                                           Run_Case{"StdinClosed", With_Stdin_Closed()}),
                         Case_Name());

TEST(Program, RedirectedToAFileEndsItsLastLine) {
    Child_Options options;
    options.out = Output::File;
    const Child_Result result = Run_Child(Program, options);
    EXPECT_EQ(result.out, expected::Listing());
    EXPECT_EQ(result.exit_status, 0);
}

#if defined(VALGRIND_PROGRAM)
// Whether the ELF program at `path` names a program interpreter: a program
// linked dynamically does, and one linked statically does not. Read from
// the program itself, since the one under test need not be the one built.
template <typename File_Header, typename Segment_Header>
bool Names_An_Interpreter(std::FILE* file) {
    File_Header header{};
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(&header, sizeof header, 1, file) != 1) {
        return false;
    }
    for (unsigned index = 0; index < header.e_phnum; ++index) {
        Segment_Header segment{};
        if (std::fseek(file, static_cast<long>(header.e_phoff + index * header.e_phentsize),
                       SEEK_SET) != 0 ||
            std::fread(&segment, sizeof segment, 1, file) != 1) {
            return false;
        }
        if (segment.p_type == PT_INTERP) {
            return true;
        }
    }
    return false;
}

bool Is_Linked_Dynamically(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return false;
    }
    unsigned char identity[EI_NIDENT] = {};
    const bool read = std::fread(identity, sizeof identity, 1, file) == 1;
    const bool dynamic = read && (identity[EI_CLASS] == ELFCLASS64
                                      ? Names_An_Interpreter<Elf64_Ehdr, Elf64_Phdr>(file)
                                      : Names_An_Interpreter<Elf32_Ehdr, Elf32_Phdr>(file));
    std::fclose(file);
    return dynamic;
}

// Memcheck finds no error and no leak, after a normal run or a failed one;
// any finding turns the exit status into 99. VALGRIND_PROGRAM is empty where
// valgrind is not installed, and not defined at all where memcheck cannot
// run the program (under the sanitizers, or for another processor).
TEST(Program, IsCleanUnderMemcheck) {
    if (std::string_view(VALGRIND_PROGRAM).empty()) {
        GTEST_SKIP() << "valgrind is not installed, so memcheck cannot run";
    }
    if (!Is_Linked_Dynamically(Program.back())) {
        GTEST_SKIP() << "the program is linked statically, and memcheck would report the static "
                        "C library's own start-up; a debug build is linked dynamically";
    }
    Child_Options options;
    options.command_prefix = {VALGRIND_PROGRAM, "-q", "--error-exitcode=99", "--leak-check=full"};
    const Child_Result normal = Run_Child(Program, options);
    // A valgrind older than the compiler may not read the debug information
    // it emitted (valgrind 3.19 and DWARF 5): it says so, and then cannot
    // say where an error is, so memcheck's verdict is not worth having.
    if (normal.err.find("Possibly corrupted debuginfo") != std::string::npos ||
        normal.err.find("error when reading debug info") != std::string::npos) {
        GTEST_SKIP() << "valgrind cannot read the program's debug information:\n" << normal.err;
    }
    EXPECT_EQ(normal.out_writes, Expected_Writes());
    EXPECT_EQ(normal.err, "");
    EXPECT_EQ(normal.exit_status, 0);

    options.out = Output::Dev_Full;
    const Child_Result failed = Run_Child(Program, options);
    EXPECT_EQ(failed.err, expected::Report_For_Write(0));
    EXPECT_EQ(failed.exit_status, 1);
}
#endif

} // namespace
