#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The one lossless mapping between the system's byte strings (file names, command-line
// words, profile values) and text. Names here are bytes that need not be UTF-8: valid
// UTF-8 decodes as usual, and every byte that is not part of a valid sequence becomes
// the lone surrogate U+DC00 + byte (U+DC80 to U+DCFF), which encodes back to that byte.
// Bytes -> text -> bytes gives every byte string back exactly.
QString AfxTextFromBytes(QByteArrayView bytes);
QByteArray AfxBytesFromText(QStringView text);

// The text as people read it: every undecodable byte written as \xFF.
QString AfxReadableText(QStringView text);
// The readable form read back: every \x80 to \xFF (either letter case) is that byte again.
QString AfxTextFromReadable(QStringView readable);
