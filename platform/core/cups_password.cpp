#include "platform/core/cups_password.h"

#include "platform/core/cups_connection.h"
#include "platform/core/descriptor.h"
#include "platform/core/endrequest.h"
#include "platform/core/hook.h"

#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

CHook<PasswordPromptHandler>& promptHook()
{
    static CHook<PasswordPromptHandler> hook;
    return hook;
}

// libcups reads the answer after the callback returned: it lives here until then.
CSecret& lastAnswer()
{
    static CSecret answer;
    return answer;
}

QString serverOf(http_t* http)
{
    char host[256] = "";
    httpGetHostname(http, host, sizeof host);
    QString server = QString::fromUtf8(host);
    if (const http_addr_t* address = http ? httpGetAddress(http) : nullptr;
        address && !server.startsWith(QLatin1Char('/'))) {
        if (const int port = httpAddrPort(const_cast<http_addr_t*>(address)); port != 631)
            server += QLatin1Char(':') + QString::number(port);
    }
    return server;
}

// The terminal's echo stays off while the password is typed, and comes back on every path.
class CEchoOff
{
public:
    explicit CEchoOff(int fd) : m_fd(fd)
    {
        if (::tcgetattr(fd, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL | ICANON;
        m_restore = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~CEchoOff()
    {
        if (m_restore)
            ::tcsetattr(m_fd, TCSAFLUSH, &m_saved);
    }
    CEchoOff(const CEchoOff&) = delete;
    CEchoOff& operator=(const CEchoOff&) = delete;

private:
    int m_fd;
    termios m_saved{};
    bool m_restore = false;
};

// libcups' own prompt asks on the controlling terminal, as getpass does, but waits there
// past an end request: this one gives way to it within a quarter of a second.
std::optional<CSecret> askOnTerminal(const char* prompt)
{
    const Descriptor tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (tty.get() < 0)
        return std::nullopt; // no terminal: nobody could answer
    const CEchoOff echoOff(tty.get());
    [[maybe_unused]] const auto shown = ::write(tty.get(), prompt, std::strlen(prompt));
    char line[256];
    std::size_t length = 0;
    bool ended = false;
    while (!ended && length + 1 < sizeof line) {
        if (AfxEndCutsWaits())
            break;
        pollfd ready{tty.get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(kEndCheckPeriod.count()));
        if (polled == 0 || (polled < 0 && errno == EINTR))
            continue;
        const ssize_t got =
            polled > 0 ? ::read(tty.get(), line + length, sizeof line - 1 - length) : -1;
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            break;
        }
        length += std::size_t(got);
        ended = std::memchr(line, '\n', length) != nullptr;
    }
    std::optional<CSecret> password;
    if (ended && !AfxEndCutsWaits()) {
        std::size_t size = static_cast<const char*>(std::memchr(line, '\n', length)) - line;
        if (size > 0 && line[size - 1] == '\r')
            --size;
        password.emplace(line, size);
    }
    AfxWipe(line, sizeof line);
    return password;
}

const char* onPassword(const char* prompt, http_t* http, const char*, const char*, void*)
{
    AfxForgetPassword();
    CCupsConnection* connection = CCupsConnection::FromHttp(http);
    if (connection && !connection->AsksForPasswords())
        return nullptr;
    PasswordRequest request;
    request.server = serverOf(http);
    request.user = QString::fromUtf8(cupsUser());
    request.retry = connection && connection->PasswordGiven();

    std::optional<CSecret> password;
    if (const PasswordPromptHandler& handler = promptHook().Get()) {
        if (std::optional<PasswordAnswer> answer = handler(request)) {
            if (!answer->user.isEmpty() && answer->user != request.user)
                cupsSetUser(answer->user.toUtf8().constData());
            password = std::move(answer->password);
        }
    } else {
        password = askOnTerminal(prompt);
    }
    // The answer took the user's time, not the server's.
    if (connection)
        connection->OnPasswordAnswered(password.has_value());
    if (!password || password->IsEmpty())
        return nullptr;
    lastAnswer() = std::move(*password);
    return lastAnswer().c_str();
}

} // namespace

PasswordPromptHandler AfxSetPasswordPromptHandler(PasswordPromptHandler handler)
{
    return promptHook().Set(std::move(handler));
}

void AfxInstallCupsPasswordCallback()
{
    thread_local bool installed = false;
    if (installed)
        return;
    cupsSetPasswordCB2(&onPassword, nullptr);
    installed = true;
}

void AfxForgetPassword() noexcept
{
    lastAnswer().Wipe();
}
