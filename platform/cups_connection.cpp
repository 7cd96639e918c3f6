#include "platform/cups_connection.h"

#include "platform/endrequest.h"
#include "platform/strings.h"
#include "res/resource.h"

#include <sys/socket.h>
#include <sys/time.h>

namespace {
// How often a wait looks at the clock and for an end request.
constexpr double kSliceSeconds = 0.25;
} // namespace

CCupsConnection::~CCupsConnection()
{
    if (m_http)
        httpClose(m_http);
}

bool CCupsConnection::Open(Clock::duration connectTime)
{
    return Open(cupsServer(), ippPort(), nullptr, cupsEncryption(), connectTime);
}

bool CCupsConnection::Open(const QByteArray& host, int port, http_addrlist_t* addresses,
                           http_encryption_t encryption, Clock::duration connectTime)
{
    if (m_heedEnd && AfxEndCutsWaits()) {
        m_ended = true;
        return false;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(connectTime).count();
    m_http = httpConnect2(host.constData(), port, addresses, AF_UNSPEC, encryption, 1, int(ms),
                          m_heedEnd ? AfxEndCancelFlag() : nullptr);
    if (!m_http) {
        m_ended = m_heedEnd && AfxEndCutsWaits();
        return false;
    }
    httpSetTimeout(m_http, kSliceSeconds, &CCupsConnection::OnWait, this);
    // A blocking send into a full socket would wait for ever without looking at the clock;
    // this way it comes back to libcups, which asks OnWait whether to go on.
    const timeval slice{0, long(kSliceSeconds * 1e6)};
    ::setsockopt(httpGetFd(m_http), SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
    return true;
}

void CCupsConnection::Allow(Clock::duration time)
{
    m_deadline = Clock::now() + time;
    m_gaveUp = false;
}

int CCupsConnection::OnWait(http_t*, void* connection)
{
    auto* self = static_cast<CCupsConnection*>(connection);
    if (self->m_heedEnd && AfxEndCutsWaits())
        self->m_ended = true;
    else if (Clock::now() < self->m_deadline)
        return 1;
    self->m_gaveUp = true;
    return 0;
}

void CCupsConnection::ReadRefusal()
{
    if (!m_http || m_gaveUp || m_ended || httpError(m_http) == 0)
        return;
    // A "100 Continue" the write never read may come first.
    Allow(std::chrono::seconds(1));
    http_status_t status = HTTP_STATUS_CONTINUE;
    for (int i = 0; i < 3 && status == HTTP_STATUS_CONTINUE; ++i)
        status = httpUpdate(m_http);
    if (status >= HTTP_STATUS_BAD_REQUEST)
        m_refusal = status;
}

SpoolerFailure CCupsConnection::Failure() const
{
    SpoolerFailure failure;
    if (m_refusal != HTTP_STATUS_NONE) {
        failure.cause = QString::fromUtf8(httpStatus(m_refusal));
        return failure;
    }
    if (!m_http || m_gaveUp || m_ended || httpError(m_http) != 0) {
        failure.unreachable = true;
        // An end request is no failure to tell anybody about.
        if (!m_ended)
            failure.cause = AfxLoadString(m_http ? IDS_SERVER_NO_ANSWER : IDS_SERVER_UNREACHABLE)
                                .replace(QLatin1String("%1"), ServerName());
        return failure;
    }
    failure.cause = QString::fromUtf8(cupsLastErrorString());
    return failure;
}

QString CCupsConnection::ServerName()
{
    const char* server = cupsServer();
    QString name = QString::fromUtf8(server ? server : "");
    if (!name.startsWith(QLatin1Char('/')) && ippPort() != 631)
        name += QLatin1Char(':') + QString::number(ippPort());
    return name;
}
