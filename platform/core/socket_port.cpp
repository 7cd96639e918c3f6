#include "platform/core/socket_port.h"

#include "platform/core/direct_io.h"
#include "platform/core/hostlookup.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using DirectIo::Clock;
using DirectIo::Result;

CSocketPort::~CSocketPort()
{
    Close();
}

bool CSocketPort::Start(const QByteArray&)
{
    return true;
}

bool CSocketPort::Connect()
{
    const Clock::time_point deadline = Clock::now() + m_waits.connect;
    QString why;
    const AddrInfoPtr addresses = AfxLookUpHost(m_uri.host, m_uri.port, deadline, &why);
    if (!addresses) {
        if (why.isEmpty())
            return Fail({});
        return Fail(IDS_DIRECT_UNREACHABLE, why);
    }
    int error = 0;
    const Result connected = DirectIo::Connect(addresses.get(), deadline, &m_fd, &error);
    if (connected == Result::Done)
        return true;
    if (connected == Result::Ended)
        return Fail({});
    return FailErrno(IDS_DIRECT_UNREACHABLE, error);
}

bool CSocketPort::Write(const char* data, std::size_t size)
{
    if (m_fd < 0 && !Connect())
        return false;
    return WriteTo(m_fd, data, size, true);
}

bool CSocketPort::Finish()
{
    if (m_fd < 0)
        return true; // nothing was sent, so nothing was connected
    ::shutdown(m_fd, SHUT_WR);
    // The printer has everything once it closes; whatever it says until then is dropped.
    const Clock::time_point deadline = Clock::now() + m_waits.close;
    for (;;) {
        short revents = 0;
        const Result waited = DirectIo::WaitFor(m_fd, POLLIN, deadline, &revents);
        if (waited == Result::Ended) {
            Abort();
            return Fail({});
        }
        // A printer that keeps its side open has had its bytes: it is not waited for longer.
        if (waited == Result::TimedOut)
            break;
        int error = 0;
        if (!DirectIo::Drain(m_fd, &error)) {
            if (error != 0) {
                Close();
                return FailErrno(IDS_DIRECT_SEND_FAILED, error);
            }
            break;
        }
    }
    Close();
    return true;
}

void CSocketPort::Abort()
{
    if (m_fd < 0)
        return;
    // A reset: what is still queued here is dropped, not delivered.
    const linger now{1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    Close();
}

void CSocketPort::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
