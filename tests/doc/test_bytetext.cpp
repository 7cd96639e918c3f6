// The one mapping between byte strings and text: nothing is lost either way, valid UTF-8
// reads as itself, and undecodable bytes show readably.

#include "platform/core/bytetext.h"

#include "support/qt_print.h"
#include <gtest/gtest.h>

namespace {

TEST(ByteText, EveryByteStringComesBackExactly)
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    const QByteArray cases[] = {
        everyByte,
        "\xff\xfe.prn",
        "caf\xe9",                      // Latin-1
        "\x83\x65\x83\x58\x83\x67",     // Shift-JIS
        "\xc3",                         // a sequence cut short at the end
        "\xe6\x97",                     // the same, two of three bytes
        "\xc0\xaf",                     // overlong '/'
        "\xed\xa0\x80\xed\xb3\xbf",     // surrogates encoded: no UTF-8
        "\xf4\x90\x80\x80",             // beyond U+10FFFF
        "\xed\xb3\xbf",                 // the very escape of 0xFF, encoded
        "\xf0\x9f\x96\xa8\xe6\x97\xa5", // four and three bytes, valid
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(AfxBytesFromText(AfxTextFromBytes(bytes)), bytes) << bytes.toHex().constData();
}

TEST(ByteText, ValidUtf8IsPlainTextAndOnlyUndecodableBytesAreEscaped)
{
    const struct
    {
        QByteArray bytes;
        QString text;
        QString readable;
    } cases[] = {
        {"/tmp/\xe6\x97\xa5\xe6\x9c\xac.prn", QStringLiteral("/tmp/日本.prn"),
         QStringLiteral("/tmp/日本.prn")},
        {"\xf0\x9f\x96\xa8", QStringLiteral("\U0001F5A8"), QStringLiteral("\U0001F5A8")},
        {"\xff\xfe.prn", QStringLiteral("\xdcff\xdcfe.prn"), QStringLiteral("\\xFF\\xFE.prn")},
        {"caf\xe9", QStringLiteral("caf\xdce9"), QStringLiteral("caf\\xE9")},
        {"\xe6\x97x", QStringLiteral("\xdce6\xdc97x"), QStringLiteral("\\xE6\\x97x")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AfxTextFromBytes(c.bytes), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(AfxBytesFromText(c.text), c.bytes);
        EXPECT_EQ(AfxReadableText(AfxTextFromBytes(c.bytes)), c.readable);
        EXPECT_EQ(AfxTextFromReadable(c.readable), c.text);
    }
}

TEST(ByteText, TextThatNoBytesGaveEncodesAsUtf8)
{
    EXPECT_EQ(AfxBytesFromText(QStringLiteral("Grüße 日本")),
              QByteArray("Gr\xc3\xbc\xc3\x9f"
                         "e "
                         "\xe6\x97\xa5\xe6\x9c\xac"));
    // A lone high surrogate stands for no byte: it becomes the replacement character.
    EXPECT_EQ(AfxBytesFromText(QString(QChar(0xD800))), QByteArray("\xef\xbf\xbd"));
}

} // namespace
