#pragma once

#include "platform/core/direct_port.h"

// AppSocket (JetDirect, port 9100): the document is the bytes of one TCP connection. The
// connection is made with the first byte, so an empty document never reaches the printer;
// it ends with our side shut down and the printer closing its own.
class CSocketPort : public CDirectPort
{
public:
    using CDirectPort::CDirectPort;
    ~CSocketPort() override;

    bool Start(const QByteArray& title) override;
    bool Write(const char* data, std::size_t size) override;
    bool Finish() override;
    void Abort() override;

private:
    bool Connect();
    void Close();

    int m_fd = -1;
};
