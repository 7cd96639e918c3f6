/*
 * Forwards clients between a Unix socket, relay.sock in the relay's own temporary folder, and a
 * target socket, with one background thread polling every descriptor. start() binds and listens,
 * opens a wake pipe and starts run(); stop() writes a byte to the pipe, joins the thread and then
 * closes the listener and the pipe. Each accepted client becomes a Pair with one buffer per
 * direction. Client-to-server bytes can be throttled by m_rate and cut off after m_stallAfter
 * bytes. With an empty target, clients are held open in silence; with an unreachable target, they
 * are closed at once.
 */
#include "socket_relay.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The path needs room for its terminating NUL, which the zeroing below supplies: with a 108-byte
// sun_path, a path of 108 bytes is rejected.
bool fillAddress(sockaddr_un& address, const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

// One client and, when relayed, its connection to the server.
struct Pair
{
    // Set to -1 once the pair is closed, which marks it for removal at the end of a round.
    int client = -1;
    // Stays -1 when the target is empty; such a client is never read or answered.
    int server = -1;
    // Compared with the rate and the cut-off, counted from started.
    qint64 sent = 0; // client bytes passed on
    Clock::time_point started = Clock::now();
    // Holds at most one read, because the client is read again only once this is empty.
    QByteArray toServer;
    QByteArray toClient;
    // Set on end of file or a read error; the pair closes once toServer has drained.
    bool clientEnded = false;
};

// Resets fd to -1, so a second call does nothing.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads what is there (up to max bytes); false when the peer has gone.
bool readInto(int fd, QByteArray& buffer, qint64 max)
{
    char chunk[65536];
    // Reads one chunk of at most 64 KiB, or max if smaller. 0 bytes means end of file and returns
    // false; EAGAIN on a non-blocking descriptor still counts as alive.
    const ssize_t n = ::read(fd, chunk, std::size_t(std::min<qint64>(max, sizeof chunk)));
    if (n > 0)
        buffer.append(chunk, n);
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
}

// Writes what it can; false when the peer has gone.
bool writeFrom(int fd, QByteArray& buffer)
{
    if (buffer.isEmpty())
        return true;
    // MSG_NOSIGNAL turns a closed peer into EPIPE instead of a SIGPIPE. After a partial send the
    // unsent rest stays at the front.
    const ssize_t n = ::send(fd, buffer.constData(), std::size_t(buffer.size()), MSG_NOSIGNAL);
    if (n > 0)
        buffer.remove(0, n);
    return n >= 0 || errno == EAGAIN || errno == EINTR;
}

} // namespace

SocketRelay::SocketRelay() = default;

SocketRelay::~SocketRelay()
{
    stop();
}

QString SocketRelay::path() const
{
    return m_dir.filePath(QStringLiteral("relay.sock"));
}

// Any failure closes whatever was opened through stop(). The thread starts last, once every
// descriptor it polls exists.
bool SocketRelay::start(const QString& target, QString* error)
{
    m_target = target;
    sockaddr_un address;
    if (!m_dir.isValid() || !fillAddress(address, path())) {
        if (error)
            *error = QStringLiteral("no room for the relay's socket");
        return false;
    }
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0 ||
        ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        ::listen(m_listenFd, 64) || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK)) {
        if (error)
            *error = QStringLiteral("relay socket: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        stop();
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

// The thread is joined before its descriptors are closed, so it never polls a closed or reused
// descriptor.
void SocketRelay::stop()
{
    if (m_thread.joinable()) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    closeFd(m_listenFd);
    closeFd(m_wake[0]);
    closeFd(m_wake[1]);
}

void SocketRelay::run()
{
    std::vector<Pair> pairs;
    for (;;) {
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            // Reading the client only while toServer is empty keeps at most one chunk in flight
            // toward the server.
            short clientEvents = pair.toClient.isEmpty() ? 0 : POLLOUT;
            if (pair.server >= 0 && !pair.clientEnded && pair.toServer.isEmpty())
                clientEvents |= POLLIN;
            fds.push_back({pair.client, clientEvents, 0});
            if (pair.server >= 0)
                fds.push_back(
                    {pair.server, short(POLLIN | (pair.toServer.isEmpty() ? 0 : POLLOUT)), 0});
        }
        // A short timeout keeps the rate even when nothing else happens.
        ::poll(fds.data(), fds.size(), 10);
        // Any event on the wake pipe ends the loop; the pipe is not drained.
        if (fds[0].revents)
            break;
        if (fds[1].revents & POLLIN) {
            const int client =
                ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0) {
                ++m_accepted;
                Pair pair;
                pair.client = client;
                sockaddr_un address;
                // connect blocks; the server socket is made non-blocking only after that.
                if (!m_target.isEmpty() && fillAddress(address, m_target)) {
                    pair.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    if (::connect(pair.server, reinterpret_cast<sockaddr*>(&address),
                                  sizeof address)) {
                        closeFd(pair.server);
                        closeFd(pair.client);
                    } else {
                        ::fcntl(pair.server, F_SETFL, O_NONBLOCK);
                    }
                }
                if (pair.client >= 0)
                    pairs.push_back(std::move(pair));
            }
        }
        for (Pair& pair : pairs) {
            if (pair.server < 0)
                continue; // silent: held open, never read, never answered
            bool alive =
                writeFrom(pair.server, pair.toServer) && writeFrom(pair.client, pair.toClient);
            // The client's bytes, within the rate and the cut-off.
            qint64 allowed = std::numeric_limits<qint64>::max();
            // E.g. rate 1000 B/s, 0.5 s since accept, 400 bytes sent: 500 + 1 - 400 = 101 more
            // bytes. The +1 lets one byte through at once.
            if (const qint64 rate = m_rate; rate > 0) {
                const double seconds =
                    std::chrono::duration<double>(Clock::now() - pair.started).count();
                allowed = qint64(seconds * double(rate)) + 1 - pair.sent;
            }
            // A negative value turns the cut-off off. With stall 100 and 100 bytes sent, allowed
            // is 0 and the client is never read again.
            if (const qint64 stall = m_stallAfter; stall >= 0)
                allowed = std::min(allowed, stall - pair.sent);
            if (alive && !pair.clientEnded && pair.toServer.isEmpty() && allowed > 0) {
                const qsizetype before = pair.toServer.size();
                if (!readInto(pair.client, pair.toServer, allowed))
                    pair.clientEnded = true;
                pair.sent += pair.toServer.size() - before;
            }
            // Replies are not throttled: one chunk per round, since readInto caps each read at 64
            // KiB.
            if (alive && !readInto(pair.server, pair.toClient, 1 << 20))
                alive = false;
            // Closes when either side has gone, or when the client has ended and all its bytes
            // were passed on, after one last try to flush replies to the client.
            if (!alive || (pair.clientEnded && pair.toServer.isEmpty())) {
                writeFrom(pair.client, pair.toClient);
                closeFd(pair.server);
                closeFd(pair.client);
            }
        }
        pairs.erase(
            std::remove_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.client < 0; }),
            pairs.end());
    }
    // At shutdown the remaining pairs are closed.
    for (Pair& pair : pairs) {
        closeFd(pair.server);
        closeFd(pair.client);
    }
}
