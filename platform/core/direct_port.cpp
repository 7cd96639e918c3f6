/*
 * Shared failure reporting and writing for direct ports, plus the factory that picks the port
 * class for a parsed URI. Every Fail overload stores a message in m_cause and returns false, so a
 * port method can end with return Fail(...). WriteTo maps each WriteAll result onto these
 * overloads.
 */
#include "platform/core/direct_port.h"

#include "platform/core/device_port.h"
#include "platform/core/direct_io.h"
#include "platform/core/ipp_port.h"
#include "platform/core/socket_port.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <cstring>

bool CDirectPort::Fail(QString cause)
{
    m_cause = std::move(cause);
    return false;
}

bool CDirectPort::Fail(UINT messageId, const QString& detail)
{
    // The message's %1 receives the printer's text and %2 receives the detail.
    return Fail(AfxLoadString(messageId)
                    .replace(QLatin1String("%1"), m_printer)
                    .replace(QLatin1String("%2"), detail));
}

bool CDirectPort::FailErrno(UINT messageId, int error)
{
    return Fail(messageId, QString::fromLocal8Bit(std::strerror(error)));
}

bool CDirectPort::FailStalled()
{
    // The stall is shown in whole seconds: the default of 30 seconds gives "30".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_waits.stall).count();
    return Fail(IDS_DIRECT_STALLED, QString::number(seconds));
}

bool CDirectPort::WriteTo(int fd, const char* data, std::size_t size, bool socket)
{
    int error = 0;
    switch (DirectIo::WriteAll(fd, data, size, m_waits.stall, socket, &error)) {
    case DirectIo::Result::Done:
        return true;
    case DirectIo::Result::Ended:
        // An end request is recorded with an empty cause, which Cause() documents as needing no
        // message.
        return Fail(QString());
    case DirectIo::Result::TimedOut:
        return FailStalled();
    case DirectIo::Result::Failed:
        break;
    }
    return FailErrno(IDS_DIRECT_SEND_FAILED, error);
}

std::unique_ptr<CDirectPort> AfxCreateDirectPort(const QString& uri, const DirectUri& parsed,
                                                 const DirectWaits& waits)
{
    const QString printer = DirectPrinterText(uri);
    switch (parsed.kind) {
    case DirectUri::Kind::Socket:
        return std::make_unique<CSocketPort>(printer, parsed, waits);
    case DirectUri::Kind::Ipp:
    case DirectUri::Kind::Ipps:
        return std::make_unique<CIppPort>(printer, parsed, waits);
    case DirectUri::Kind::Device:
        break;
    }
    // The device port is built for the Device kind, after the switch.
    return std::make_unique<CDevicePort>(printer, parsed, waits);
}
