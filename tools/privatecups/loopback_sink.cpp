/*
 * A loopback TCP receiver on its own thread. start() opens a non-blocking listener and an eventfd,
 * then run() polls them along with every connection. Each connection takes a snapshot of the
 * sink's settings when accepted and is fed by receive(). Once it ends, its totals become a Job.
 * Everything the caller's thread reads or sets is guarded by m_mutex, and m_changed wakes the
 * waitFor methods on every new byte count and finished job. The destructor sets m_stopping and
 * writes to the eventfd, so poll returns and the thread leaves its loop.
 */
#include "loopback_sink.h"

#include "loopback_port.h"
#include "sha256.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

// The settings are copied from the sink when the connection is accepted, so later setter calls
// only touch connections accepted after them.
struct LoopbackSink::Connection
{
    int fd = -1;
    int file = -1; // the job's file in the output folder, if any
    qint64 size = 0;
    qint64 keepLimit = 0;
    bool stalled = false;
    qint64 resetAfter = -1;
    QByteArray talkBack; // still to be sent before reading
    QByteArray data;
    std::unique_ptr<Sha256> hash;
};

namespace {

bool writeAll(int fd, const char* data, ssize_t size)
{
    // Partial writes are carried on from where they stopped; an interrupted write is retried, and
    // any other error or a 0 result gives false.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

LoopbackSink::LoopbackSink()
{
    start();
}

LoopbackSink::~LoopbackSink()
{
    // m_stopping is set under the mutex before the wake-up, so the thread sees it once poll
    // returns; the join comes before the descriptors are closed, so the thread never polls a
    // closed one.
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool LoopbackSink::start(QString* error)
{
    // Already listening: nothing is redone and no second thread is started.
    if (m_listenFd >= 0)
        return true;
    // Each failure closes the listening socket again, so isListening() stays false; errno is read
    // before anything can change it.
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("loopback sink: %1: %2")
                         .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        if (m_listenFd >= 0)
            ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    };
    // Non-blocking, so the accept loop in run() ends with EAGAIN once the backlog is empty.
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0)
        return fail("socket");
    m_port = bindLoopback(m_listenFd);
    if (m_port == 0)
        return fail("bind 127.0.0.1");
    if (::listen(m_listenFd, 16) < 0)
        return fail("listen");
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0)
        return fail("eventfd");
    m_thread = std::thread([this] { run(); });
    return true;
}

void LoopbackSink::run()
{
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        // The wake-up and listening descriptors take slots 0 and 1, and connection k takes slot k
        // + 2, which is how revents are matched back to connections.
        fds.push_back({m_wakeFd, POLLIN, 0});
        fds.push_back({m_listenFd, POLLIN, 0});
        for (const auto& c : connections) {
            // A stalled connection asks for no events, and one with talk-back pending asks only to
            // write, so nothing is read until all of it has been sent.
            const short events = c->stalled ? 0 : c->talkBack.isEmpty() ? POLLIN : POLLOUT;
            fds.push_back({c->fd, events, 0});
        }
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents) {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
        }
        // Connections accepted in this round are polled from the next one.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            Connection& c = *connections[i - 2];
            if (!c.talkBack.isEmpty() && (fds[i].revents & POLLOUT)) {
                // MSG_NOSIGNAL keeps a peer that has gone away from raising SIGPIPE. Any other
                // send error falls through to receive, whose read then decides whether the
                // connection ends.
                const ssize_t n = ::send(c.fd, c.talkBack.constData(), size_t(c.talkBack.size()),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    c.talkBack.remove(0, n);
                if (n >= 0 || errno == EAGAIN || errno == EINTR)
                    continue;
            }
            // A finished connection is only marked with fd -1 here; it is removed after the loop,
            // so slot indexes stay matched to connections in this round.
            if (!receive(c)) {
                ::close(c.fd);
                c.fd = -1;
                if (c.file >= 0)
                    ::close(c.file);
                Job job;
                job.size = c.size;
                job.data = std::move(c.data);
                if (c.hash)
                    job.sha256 = c.hash->result();
                std::lock_guard lock(m_mutex);
                m_jobs.push_back(std::move(job));
                --m_open;
                m_changed.notify_all();
            }
        }
        std::erase_if(connections, [](const auto& c) { return c->fd < 0; });
        // Accepts until accept4 fails, normally with EAGAIN once no connection is waiting.
        while (fds[1].revents & POLLIN) {
            const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                break;
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            std::lock_guard lock(m_mutex);
            ++m_open;
            ++m_accepted;
            c->keepLimit = m_keepLimit;
            c->stalled = m_stalled;
            c->resetAfter = m_resetAfter;
            c->talkBack = m_talkBack;
            if (m_hashing)
                c->hash = std::make_unique<Sha256>();
            if (!m_outputDir.isEmpty()) {
                // Numbered by m_accepted, which clear() leaves alone: the third connection ever
                // accepted writes job-0003.prn. If the open fails, file stays -1 and the job still
                // gets counted.
                const QString name =
                    QDir(m_outputDir)
                        .filePath(
                            QStringLiteral("job-%1.prn").arg(m_accepted, 4, 10, QLatin1Char('0')));
                c->file = ::open(QFile::encodeName(name).constData(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            }
            connections.push_back(std::move(c));
        }
    }
    // Connections still open when the thread stops are closed without becoming jobs.
    for (const auto& c : connections) {
        ::close(c->fd);
        if (c->file >= 0)
            ::close(c->file);
    }
}

bool LoopbackSink::receive(Connection& c)
{
    // One 256 KiB buffer for each thread, allocated once and reused for every read.
    static thread_local std::unique_ptr<char[]> buffer(new char[1 << 18]);
    const ssize_t n = ::read(c.fd, buffer.get(), 1 << 18);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    if (n == 0)
        return false;
    c.size += n;
    // With resetAfter 1000, reads of 600 and then 600 reset on the second, because 1200 >= 1000.
    // The job's size is 1200, but only the first 600 bytes are hashed, kept or written.
    if (c.resetAfter >= 0 && c.size >= c.resetAfter) {
        // A zero linger time makes the following close send a reset instead of a normal shutdown.
        const linger now{1, 0};
        ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        c.resetAfter = -1;
        std::lock_guard lock(m_mutex);
        m_bytes += n;
        return false; // the close that ends the job is a reset
    }
    if (c.hash)
        c.hash->add(QByteArrayView(buffer.get(), n));
    // Keeps at most keepLimit bytes in total; with a limit of 0, nothing is kept.
    if (c.data.size() < c.keepLimit)
        c.data.append(buffer.get(), qsizetype(std::min<qint64>(n, c.keepLimit - c.data.size())));
    // Once a file write fails, the file is closed and later bytes go only to the hash and memory.
    if (c.file >= 0 && !writeAll(c.file, buffer.get(), n)) {
        ::close(c.file);
        c.file = -1;
    }
    std::lock_guard lock(m_mutex);
    m_bytes += n;
    m_changed.notify_all();
    return true;
}

std::vector<LoopbackSink::Job> LoopbackSink::jobs() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs;
}

bool LoopbackSink::waitForJobs(int count, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked under the lock before any wait, so jobs that finished earlier
    // count; false means the timeout passed first.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return int(m_jobs.size()) >= count; });
}

void LoopbackSink::setKeepLimit(qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    // A negative limit becomes 0, which keeps nothing.
    m_keepLimit = std::max<qint64>(bytes, 0);
}

void LoopbackSink::setOutputDir(const QString& dir)
{
    std::lock_guard lock(m_mutex);
    m_outputDir = dir;
}

void LoopbackSink::setHashing(bool on)
{
    std::lock_guard lock(m_mutex);
    m_hashing = on;
}

qint64 LoopbackSink::bytesReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

bool LoopbackSink::waitForBytes(qint64 total, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_bytes >= total; });
}

int LoopbackSink::openConnections() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

void LoopbackSink::setStalled(bool on)
{
    std::lock_guard lock(m_mutex);
    m_stalled = on;
}

void LoopbackSink::setResetAfter(qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    m_resetAfter = bytes;
}

void LoopbackSink::setTalkBack(QByteArray bytes)
{
    std::lock_guard lock(m_mutex);
    m_talkBack = std::move(bytes);
}

quint16 LoopbackSink::refusedPort()
{
    // Bound but never listening: a connection attempt is refused while this socket lives,
    // and nobody else gets the port meanwhile.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return fd < 0 ? quint16(0) : bindLoopback(fd);
    }();
    return port;
}

void LoopbackSink::clear()
{
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    // m_open and m_accepted stay, so open connections and file numbering carry on.
    m_bytes = 0;
}
