#pragma once

#include "platform/core/afxtypes.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The device URI of a printer that is sent to straight, without a print server:
//   socket://HOST[:PORT]        AppSocket (JetDirect), port 9100 when none is given
//   ipp://HOST[:PORT]/PATH      IPP Print-Job, port 631 when none is given; ipps:// over TLS
//   /dev/usb/lp0, file:/dev/ttyS0   a character device
struct DirectUri
{
    enum class Kind
    {
        Socket,
        Ipp,
        Ipps,
        Device,
    };
    Kind kind = Kind::Socket;
    QByteArray host;     // socket, ipp, ipps
    int port = 0;        // socket, ipp, ipps
    QByteArray resource; // ipp, ipps: the printer's path, "/ipp/print"
    QByteArray user;     // ipp, ipps: the user part, if any
    QByteArray device;   // device: the path's bytes
};

// The URI parsed, or nothing when it is none of the forms above; why then holds the id of
// the text that says so. A password masked as "***" counts as none given. The file system
// is not looked at.
std::optional<DirectUri> ParseDirectUri(const QString& uri, UINT* why = nullptr);

// Whether a printer's name is a direct printer's device URI, as the spooler routes it.
bool IsDirectDeviceName(const QString& name);

// Why the URI cannot be a direct printer's, for a message; empty when it parses and, for a
// device, its path is a character device or nothing yet (a printer that is plugged in
// later). The file system is looked at, never written.
QString DirectUriProblem(const QString& uri);

// The printer as a message names it: its URI with any password masked.
QString DirectPrinterText(const QString& uri);
