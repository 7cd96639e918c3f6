#pragma once

#include "platform/core/spooler.h"

#include <QByteArray>

#include <chrono>
#include <cups/cups.h>

// One connection to the configured CUPS server (CUPS_SERVER, client.conf) on which no
// wait is unbounded: a connect and every answer get about 10 s, and an end request
// (AfxEndCutsWaits) ends every wait at once, unless the connection is to see its work
// through while the program ends. A password the server asks for goes through the
// program's prompt (platform/core/cups_password.h), and the time the user takes to answer does
// not count against the wait.
class CCupsConnection
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kConnectTime = std::chrono::seconds(10);
    static constexpr Clock::duration kAnswerTime = std::chrono::seconds(10);
    // A question about a job's state, which a window asks between its events.
    static constexpr Clock::duration kStatusTime = std::chrono::seconds(2);

    // heedEnd false: an end request cuts nothing short here.
    explicit CCupsConnection(bool heedEnd = true) : m_heedEnd(heedEnd) {}
    ~CCupsConnection();
    CCupsConnection(const CCupsConnection&) = delete;
    CCupsConnection& operator=(const CCupsConnection&) = delete;

    bool Open(Clock::duration connectTime = kConnectTime);
    // A connection to a printer instead of the server, at addresses looked up already (so
    // that libcups looks nothing up itself, which waits as long as the resolver likes).
    bool Open(const QByteArray& host, int port, http_addrlist_t* addresses,
              http_encryption_t encryption, Clock::duration connectTime);
    http_t* get() const { return m_http; }
    // The last wait ran out, or gave way to an end request.
    bool GaveUp() const { return m_gaveUp; }
    bool Ended() const { return m_ended; }

    // The waits from now on end after this time; every request sets its own.
    void Allow(Clock::duration time);

    // After a failed write: the answer a server sent before it closed the connection
    // (a body over its limit), if there is one.
    void ReadRefusal();

    // Why the last call on this connection failed: no answer at all, or the server's.
    SpoolerFailure Failure() const;

    // A connection that must not stop for anybody declines every password at once.
    void SetAsksForPasswords(bool asks) { m_bAsksForPasswords = asks; }
    bool AsksForPasswords() const { return m_bAsksForPasswords; }
    // The prompt was answered (given: with a password) after the server asked.
    void OnPasswordAnswered(bool given);
    bool PasswordGiven() const { return m_bPasswordGiven; }
    // The connection of ours that libcups' callback was called for; null for any other.
    static CCupsConnection* FromHttp(http_t* http);

    // The server as libcups names it: a host, host:port or a socket's path.
    static QString ServerName();

private:
    static int OnWait(http_t* http, void* connection);
    // A reconnect (after the server asked for a password) brings a new socket.
    void LimitSends();

    bool m_heedEnd;
    bool m_bAsksForPasswords = true;
    bool m_bPasswordGiven = false;
    int m_limitedFd = -1;
    http_t* m_http = nullptr;
    Clock::time_point m_deadline = Clock::now() + kAnswerTime;
    bool m_gaveUp = false;
    bool m_ended = false; // given up for an end request
    http_status_t m_refusal = HTTP_STATUS_NONE;
};
