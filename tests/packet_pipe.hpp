// SPDX-License-Identifier: MIT
// A pipe in packet mode: every write to its write end arrives at the read end
// as a packet of its own, so a test sees exactly how its output was split
// into writes.
#pragma once

#include <string>
#include <vector>

struct Packet_Pipe {
    int write_end = -1;
    int read_end = -1;
};

Packet_Pipe Open_Packet_Pipe();

// The packets written so far, without waiting for more.
std::vector<std::string> Read_Packets(const Packet_Pipe& pipe);

// What a pipe's read end gives, one string a read (a packet, in packet
// mode), until a read gives nothing more: at the end of the stream where the
// read end blocks, or when nothing is waiting where it does not.
std::vector<std::string> Read_Packets(int read_end);

void Close_Packet_Pipe(Packet_Pipe& pipe);
