#pragma once

// What the direct printers' tests share: the bytes a list should deliver, and a private
// cupsd that stands in for an IPP printer.

#include "output/pathlist.h"
#include "private_cups.h"

#include <QFile>

// Every entry of the list that exists, back to back in list order.
inline QByteArray ListBytes(const CPathList& list)
{
    QByteArray all;
    for (const QString& path : list.m_paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

// Starts cupsd listening on a loopback TCP port with one raw queue "label", reached as the
// IPP printer cups.queueUri("label"); its sink, or null with the reason in error.
inline LoopbackSink* StartIppPrinter(PrivateCups& cups, QString* error)
{
    cups.setTcpListening(true);
    return cups.start(error) ? cups.addRawQueue(QStringLiteral("label"), error) : nullptr;
}
