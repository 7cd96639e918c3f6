#pragma once

#include <chrono>
#include <cstddef>
#include <netdb.h>

// Waiting on a direct printer's descriptor in slices: each slice looks at the clock and for
// an end request, so that no wait is longer than its limit and an end is answered at once.
namespace DirectIo {

using Clock = std::chrono::steady_clock;

enum class Result
{
    Done,
    Failed, // the system said no: error holds errno
    TimedOut,
    Ended, // an end request came
};

// Every byte to a non-blocking descriptor; a write that moves nothing for stall gives up.
// A socket's incoming bytes are read and dropped meanwhile, so that a printer that talks
// back never stalls the send.
Result WriteAll(int fd, const char* data, std::size_t size, Clock::duration stall, bool socket,
                int* error);

// A non-blocking TCP connection to the first of the addresses that takes one before the
// deadline; on failure error holds the last address's errno.
Result Connect(const addrinfo* addresses, Clock::time_point deadline, int* fd, int* error);

// Waits until the descriptor is ready for events (poll(2) flags) or the deadline passes.
Result WaitFor(int fd, short events, Clock::time_point deadline, short* revents);

// Reads and drops what is there; false at the end of the stream (or a failure, in error).
bool Drain(int fd, int* error);

} // namespace DirectIo
