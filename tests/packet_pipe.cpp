// SPDX-License-Identifier: MIT
#include "packet_pipe.hpp"

#include <array>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

Packet_Pipe Open_Packet_Pipe() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_DIRECT | O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    // Room for many packets, so a test's writes never block on its own pipe.
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    return Packet_Pipe{ends[1], ends[0]};
}

std::vector<std::string> Read_Packets(const Packet_Pipe& pipe) {
    return Read_Packets(pipe.read_end);
}

std::vector<std::string> Read_Packets(int read_end) {
    std::vector<std::string> packets;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t length = read(read_end, buffer.data(), buffer.size());
        if (length <= 0) {
            return packets;
        }
        packets.emplace_back(buffer.data(), static_cast<std::size_t>(length));
    }
}

void Close_Packet_Pipe(Packet_Pipe& pipe) {
    close(pipe.write_end);
    close(pipe.read_end);
    pipe = Packet_Pipe{};
}
