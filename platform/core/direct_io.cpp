/*
 * Non-blocking helpers for direct printing. WaitFor polls a descriptor in short slices and checks
 * for an end request and the deadline before each slice. Connect tries each resolved address in
 * turn under one shared deadline. WriteAll pushes a buffer through a non-blocking descriptor and
 * waits with WaitFor only when a write moved nothing; for sockets it reads and drops incoming
 * bytes with Drain while it waits.
 */
#include "platform/core/direct_io.h"

#include "platform/core/endrequest.h"

#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace DirectIo {

namespace {
// Between two refused writes to a device that is "ready" all the same.
constexpr std::chrono::milliseconds kRetry(10);
} // namespace

Result WaitFor(int fd, short events, Clock::time_point deadline, short* revents)
{
    for (;;) {
        if (AfxEndCutsWaits())
            return Result::Ended;
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return Result::TimedOut;
        // No slice is longer than kEndCheckPeriod, so an end request waits at most one slice.
        const auto slice = std::min<Clock::duration>(left, kEndCheckPeriod);
        pollfd one{fd, events, 0};
        // The cast to milliseconds truncates. The added millisecond stops a remainder below one
        // millisecond from polling with a zero timeout and spinning.
        const int ready = ::poll(
            &one, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(slice).count()) + 1);
        if (ready > 0) {
            *revents = one.revents;
            return Result::Done;
        }
        // A poll failure other than an interruption is passed on as POLLERR, so the caller's next
        // write reports the real errno. An interrupted or empty poll loops back to the checks.
        if (ready < 0 && errno != EINTR) {
            *revents = POLLERR;
            return Result::Done;
        }
    }
}

// error starts as ECONNREFUSED, so an empty address list fails with that value.
Result Connect(const addrinfo* addresses, Clock::time_point deadline, int* fd, int* error)
{
    *fd = -1;
    *error = ECONNREFUSED;
    for (const addrinfo* address = addresses; address; address = address->ai_next) {
        const int s =
            ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     address->ai_protocol);
        if (s < 0) {
            *error = errno;
            continue;
        }
        if (::connect(s, address->ai_addr, address->ai_addrlen) == 0) {
            *fd = s;
            return Result::Done;
        }
        *error = errno;
        // Only an in-progress connect is waited for. Any other error closes the socket and moves
        // on to the next address.
        if (*error == EINPROGRESS) {
            short revents = 0;
            const Result waited = WaitFor(s, POLLOUT, deadline, &revents);
            if (waited == Result::Ended) {
                ::close(s);
                return waited;
            }
            // Once the wait reports the socket writable, SO_ERROR tells whether the connection was
            // made (0) or why it failed.
            socklen_t length = sizeof *error;
            if (waited == Result::TimedOut)
                *error = ETIMEDOUT;
            else if (::getsockopt(s, SOL_SOCKET, SO_ERROR, error, &length) < 0)
                *error = errno;
            if (*error == 0) {
                *fd = s;
                return Result::Done;
            }
        }
        ::close(s);
        // The deadline is shared by all addresses, so after a timeout the remaining ones would
        // have no time left.
        if (*error == ETIMEDOUT)
            break; // the time is spent
    }
    return Result::Failed;
}

bool Drain(int fd, int* error)
{
    char scrap[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, scrap, sizeof scrap, MSG_DONTWAIT);
        // Data is discarded, and reading repeats until the socket is empty (true) or the peer has
        // closed its side (false).
        if (n > 0)
            continue;
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        *error = errno;
        return false;
    }
}

Result WriteAll(int fd, const char* data, std::size_t size, Clock::duration stall, bool socket,
                int* error)
{
    std::size_t done = 0;
    Clock::time_point deadline = Clock::now() + stall;
    bool talking = socket; // the printer may still send something back
    bool wait = false;     // the last write took nothing: wait for room first
    while (done < size) {
        if (wait) {
            // Only a full send buffer waits, and while it waits, what the printer says is read:
            // a printer that talks back may read no more until it has been heard.
            const short events = POLLOUT | (talking ? POLLIN : 0);
            short revents = 0;
            if (const Result waited = WaitFor(fd, events, deadline, &revents);
                waited != Result::Done)
                return waited;
            // Once Drain reports the end of the stream, POLLIN is no longer asked for, so a closed
            // read side does not wake every wait.
            if ((revents & POLLIN) && talking) {
                *error = 0;
                talking = Drain(fd, error);
                if (*error != 0)
                    return Result::Failed;
            }
            // POLLERR and POLLHUP fall through to the write, which then fails with the real errno.
            if (!(revents & (POLLOUT | POLLERR | POLLHUP)))
                continue;
        }
        const ssize_t n = socket ? ::send(fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT)
                                 : ::write(fd, data + done, size - done);
        if (n > 0) {
            done += std::size_t(n);
            // The stall limit counts from the last progress. With a 30-second stall, a write that
            // takes bytes every 20 seconds never times out.
            deadline = Clock::now() + stall;
            wait = false;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A device whose driver cannot poll is always "ready": it gets a moment instead
            // of a busy loop.
            if (wait)
                std::this_thread::sleep_for(kRetry);
            wait = true;
        } else if (n < 0 && errno != EINTR) {
            *error = errno;
            return Result::Failed;
        }
        if (wait && Clock::now() >= deadline)
            return Result::TimedOut;
    }
    return Result::Done;
}

} // namespace DirectIo
