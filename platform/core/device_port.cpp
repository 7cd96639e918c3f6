#include "platform/core/device_port.h"

#include "platform/core/bytetext.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CDevicePort::~CDevicePort()
{
    Close();
}

bool CDevicePort::Start(const QByteArray&)
{
    return true;
}

bool CDevicePort::Open()
{
    // No O_CREAT: a path that names nothing stays nothing.
    const int fd = ::open(m_uri.device.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FailErrno(IDS_DIRECT_OPEN_FAILED, errno);
    struct stat info;
    if (::fstat(fd, &info) < 0 || !S_ISCHR(info.st_mode)) {
        ::close(fd);
        return Fail(AfxLoadString(IDS_DIRECT_NOT_DEVICE)
                        .replace(QLatin1String("%1"), AfxTextFromBytes(m_uri.device)));
    }
    m_fd = fd;
    // A terminal's output processing would turn LF into CR LF: raw bytes go out as they are.
    termios settings;
    if (::isatty(fd) && ::tcgetattr(fd, &settings) == 0 && (settings.c_oflag & OPOST)) {
        m_terminal = settings;
        settings.c_oflag &= ~tcflag_t(OPOST);
        ::tcsetattr(fd, TCSANOW, &settings);
    }
    return true;
}

bool CDevicePort::Write(const char* data, std::size_t size)
{
    if (m_fd < 0 && !Open())
        return false;
    return WriteTo(m_fd, data, size, false);
}

bool CDevicePort::Finish()
{
    Close();
    return true;
}

void CDevicePort::Abort()
{
    if (m_fd >= 0 && m_terminal)
        ::tcflush(m_fd, TCOFLUSH); // what the line has not sent yet goes nowhere
    Close();
}

void CDevicePort::Close()
{
    if (m_fd < 0)
        return;
    // Output processing acts as bytes are written, so the queued ones stay raw.
    if (m_terminal)
        ::tcsetattr(m_fd, TCSANOW, &*m_terminal);
    m_terminal.reset();
    ::close(m_fd);
    m_fd = -1;
}
