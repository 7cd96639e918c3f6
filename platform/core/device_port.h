#pragma once

#include "platform/core/direct_port.h"

#include <optional>
#include <termios.h>

// A character device (/dev/usb/lp0, a serial port): opened with the first byte, without
// waiting in the open, and only when it is a character device, so that no file is ever
// created or overwritten. A terminal device passes the bytes on unchanged for the job.
class CDevicePort : public CDirectPort
{
public:
    using CDirectPort::CDirectPort;
    ~CDevicePort() override;

    bool Start(const QByteArray& title) override;
    bool Write(const char* data, std::size_t size) override;
    bool Finish() override;
    void Abort() override;

private:
    bool Open();
    void Close();

    int m_fd = -1;
    std::optional<termios> m_terminal; // a terminal's settings before the job
};
