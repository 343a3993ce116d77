// SPDX-License-Identifier: MIT
#include "child_process.hpp"

#include "captured_stream.hpp"
#include "packet_pipe.hpp"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

struct Temporary_File {
    std::filesystem::path path;
    int descriptor = -1;
};

Temporary_File Make_Temporary_File() {
    const std::filesystem::path path = Create_Temporary_File();
    const int descriptor = open(path.c_str(), O_RDWR);
    if (descriptor < 0) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return {path, descriptor};
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
    }
    return text;
}

// One of the child's output descriptors, as the parent prepares it.
struct Prepared_Output {
    Output kind;
    int child_end = -1;  // what the child gets as its descriptor; -1: closed
    int parent_end = -1; // a pipe's read end
    Temporary_File file;
};

Prepared_Output Prepare(Output kind) {
    Prepared_Output output{kind, -1, -1, {}};
    std::array<int, 2> ends{};
    switch (kind) {
    case Output::Packet_Pipe:
    case Output::Pipe:
        if (pipe2(ends.data(), kind == Output::Packet_Pipe ? O_DIRECT : 0) != 0) {
            throw std::runtime_error("pipe2 failed");
        }
        output.parent_end = ends[0];
        output.child_end = ends[1];
        break;
    case Output::File:
        output.file = Make_Temporary_File();
        output.child_end = dup(output.file.descriptor);
        break;
    case Output::Dev_Full:
        output.child_end = open("/dev/full", O_WRONLY);
        break;
    case Output::Closed:
    case Output::With_Output:
        break;
    case Output::Read_Only:
        output.file = Make_Temporary_File();
        output.child_end = open(output.file.path.c_str(), O_RDONLY);
        break;
    case Output::Broken_Pipe:
        if (pipe(ends.data()) != 0) {
            throw std::runtime_error("pipe failed");
        }
        close(ends[0]);
        output.child_end = ends[1];
        break;
    }
    return output;
}

// In the child: puts `output` at `target`, or leaves `target` closed.
void Install(const Prepared_Output& output, int target) {
    if (output.child_end < 0) {
        close(target);
    } else {
        dup2(output.child_end, target);
        close(output.child_end);
    }
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void Release(Prepared_Output& output) {
    if (output.parent_end >= 0) {
        close(output.parent_end);
    }
    if (output.file.descriptor >= 0) {
        close(output.file.descriptor);
        unlink(output.file.path.c_str());
    }
}

} // namespace

Child_Result Run_Child(const std::vector<std::string>& command, const Child_Options& options) {
    std::vector<std::string> argument_strings = options.command_prefix;
    argument_strings.insert(argument_strings.end(), command.begin(), command.end());
    argument_strings.insert(argument_strings.end(), options.arguments.begin(),
                            options.arguments.end());
    std::vector<std::string> environment_strings = options.environment;
    const std::vector<char*> argv = Pointers(argument_strings);
    const std::vector<char*> envp = Pointers(environment_strings);

    Prepared_Output out = Prepare(options.out);
    Prepared_Output err = Prepare(options.err);

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // The program must cope with broken output by itself.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        Install(out, STDOUT_FILENO);
        if (err.kind == Output::With_Output) {
            dup2(STDOUT_FILENO, STDERR_FILENO);
        } else {
            Install(err, STDERR_FILENO);
        }
        if (options.stdin_closed) {
            close(STDIN_FILENO);
        }
        if (options.file_size_limit) {
            const rlimit limit{*options.file_size_limit, *options.file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.stack_size_limit) {
            const rlimit limit{*options.stack_size_limit, *options.stack_size_limit};
            setrlimit(RLIMIT_STACK, &limit);
        }
        if (options.fixed_addresses) {
            personality(ADDR_NO_RANDOMIZE);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    for (const Prepared_Output* output : {&out, &err}) {
        if (output->child_end >= 0) {
            close(output->child_end);
        }
    }

    Child_Result result;
    // Standard output is read to its end first: what the program writes to
    // standard error meanwhile is one short report, which a pipe holds.
    if (out.kind == Output::Packet_Pipe) {
        result.out_writes = Read_Packets(out.parent_end);
        result.out = Joined(result.out_writes);
    }
    if (err.kind == Output::Packet_Pipe || err.kind == Output::Pipe) {
        std::vector<std::string> pieces = Read_Packets(err.parent_end);
        result.err = Joined(pieces);
        if (err.kind == Output::Packet_Pipe) {
            result.err_writes = std::move(pieces);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    if (out.kind == Output::File) {
        result.out = Read_File(out.file.path);
    }
    if (err.kind == Output::File) {
        result.err = Read_File(err.file.path);
    }

    Release(out);
    Release(err);
    return result;
}
