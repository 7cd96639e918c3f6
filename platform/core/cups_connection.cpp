#include "platform/core/cups_connection.h"

#include "platform/core/cups_password.h"
#include "platform/core/endrequest.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <vector>

namespace {
// libcups takes its wait slices in seconds.
constexpr double kSliceSeconds = std::chrono::duration<double>(kEndCheckPeriod).count();

// The open connections, for libcups' password callback, which names only the http_t.
std::mutex openConnectionsLock;
std::vector<CCupsConnection*>& openConnections()
{
    static std::vector<CCupsConnection*> connections;
    return connections;
}
} // namespace

CCupsConnection::~CCupsConnection()
{
    if (!m_http)
        return;
    {
        const std::lock_guard lock(openConnectionsLock);
        std::erase(openConnections(), this);
    }
    if (m_bPasswordGiven) {
        // libcups keeps the encoded password in the connection's own buffer and frees it
        // without clearing: overwrite it first, the whole buffer ("Basic ", the blank and
        // its NUL). A credential too long for that buffer lives in memory of libcups' own,
        // which it frees uncleared and no call reaches.
        const std::string blank(HTTP_MAX_VALUE - 7, 'x');
        httpSetAuthString(m_http, "Basic", blank.c_str());
        httpSetAuthString(m_http, nullptr, nullptr);
    }
    httpClose(m_http);
    AfxForgetPassword();
}

CCupsConnection* CCupsConnection::FromHttp(http_t* http)
{
    const std::lock_guard lock(openConnectionsLock);
    for (CCupsConnection* connection : openConnections()) {
        if (connection->m_http == http)
            return connection;
    }
    return nullptr;
}

void CCupsConnection::OnPasswordAnswered(bool given)
{
    m_bPasswordGiven = m_bPasswordGiven || given;
    Allow(kAnswerTime);
}

void CCupsConnection::LimitSends()
{
    const int fd = m_http ? httpGetFd(m_http) : -1;
    if (fd < 0 || fd == m_limitedFd)
        return;
    // A blocking send into a full socket would wait for ever without looking at the clock;
    // this way it comes back to libcups, which asks OnWait whether to go on.
    const timeval slice{0, long(kSliceSeconds * 1e6)};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
    m_limitedFd = fd;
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
    AfxInstallCupsPasswordCallback();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(connectTime).count();
    m_http = httpConnect2(host.constData(), port, addresses, AF_UNSPEC, encryption, 1, int(ms),
                          m_heedEnd ? AfxEndCancelFlag() : nullptr);
    if (!m_http) {
        m_ended = m_heedEnd && AfxEndCutsWaits();
        return false;
    }
    httpSetTimeout(m_http, kSliceSeconds, &CCupsConnection::OnWait, this);
    LimitSends();
    const std::lock_guard lock(openConnectionsLock);
    openConnections().push_back(this);
    return true;
}

void CCupsConnection::Allow(Clock::duration time)
{
    m_deadline = Clock::now() + time;
    m_gaveUp = false;
    LimitSends();
    AfxForgetPassword();
}

int CCupsConnection::OnWait(http_t*, void* connection)
{
    auto* self = static_cast<CCupsConnection*>(connection);
    self->LimitSends();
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
    // Nobody gave the password the server asked for (libcups words it "Unauthorized").
    if (cupsLastError() == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED) {
        failure.cause = AfxLoadString(IDS_AUTH_REQUIRED);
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
