/*
 * Maps byte strings to text and back without loss: AfxTextFromBytes decodes each well-formed UTF-8
 * sequence that wellFormedLength finds and turns every other byte into U+DC00 plus that byte.
 * AfxBytesFromText writes those escapes back as single bytes and everything else as UTF-8 through
 * appendUtf8. AfxReadableText and AfxTextFromReadable convert between escapes and \x hex, so that
 * a name can be shown and typed.
 */
#include "platform/core/bytetext.h"

namespace {

// Bytes below 0x80 always decode as themselves, so escapes only ever cover this range.
constexpr char16_t kEscapeFirst = 0xDC80; // the escape of byte 0x80
constexpr char16_t kEscapeLast = 0xDCFF;  // the escape of byte 0xFF

bool isEscape(char16_t c)
{
    return c >= kEscapeFirst && c <= kEscapeLast;
}

// The length of the well-formed UTF-8 sequence at the start of s (its code point in cp),
// or 0. Overlong forms, surrogates and code points beyond U+10FFFF are not well formed:
// they would not encode back to the same bytes.
int wellFormedLength(const unsigned char* s, qsizetype n, char32_t& cp)
{
    const unsigned char lead = s[0];
    int length = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 are left out because they could only start an overlong two-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is not well formed; its lead and each byte after
    // it are then escaped one by one.
    if (n < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[k] & 0x3F);
    }
    // For example, E0 80 80 gathers cp 0, which is below 0x800, and F4 90 80 80 gathers 0x110000;
    // both are rejected.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

QString AfxTextFromBytes(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int length = wellFormedLength(s + i, n - i, cp);
        // Here s[i] is at least 0x80, since lower bytes always form one-byte sequences; 0xC3
        // followed by '(' gives U+DCC3, then '('.
        if (length == 0) {
            text += QChar(char16_t(0xDC00 + s[i]));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            text += QChar(QChar::highSurrogate(cp));
            text += QChar(QChar::lowSurrogate(cp));
        } else {
            text += QChar(char16_t(cp));
        }
        i += length;
    }
    return text;
}

QByteArray AfxBytesFromText(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (isEscape(c)) {
            bytes += char(c - 0xDC00);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate outside the escape range becomes U+FFFD, so only text made by
            // AfxTextFromBytes round-trips exactly.
            appendUtf8(bytes, QChar::ReplacementCharacter); // comes from no byte string
        } else {
            appendUtf8(bytes, c);
        }
    }
    return bytes;
}

QString AfxReadableText(QStringView text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString readable;
    readable.reserve(text.size());
    for (const QChar c : text) {
        if (!isEscape(c.unicode())) {
            readable += c;
            continue;
        }
        const unsigned byte = c.unicode() - 0xDC00;
        readable += QLatin1String("\\x");
        readable += QLatin1Char(kHex[byte >> 4]);
        readable += QLatin1Char(kHex[byte & 0xF]);
    }
    return readable;
}

QString AfxTextFromReadable(QStringView readable)
{
    QString text;
    text.reserve(readable.size());
    for (qsizetype i = 0; i < readable.size(); ++i) {
        bool ok = false;
        // Takes the two characters after \x as hex; when they do not parse, ok stays false and the
        // backslash is copied as it is.
        const unsigned byte = i + 3 < readable.size() && readable[i] == QLatin1Char('\\') &&
                                      readable[i + 1] == QLatin1Char('x')
                                  ? readable.mid(i + 2, 2).toUInt(&ok, 16)
                                  : 0;
        // Only 0x80 and above become escapes, matching what AfxReadableText writes, so \x41 stays
        // four characters; i += 3 plus the loop's step passes all four.
        if (ok && byte >= 0x80) {
            text += QChar(char16_t(0xDC00 + byte));
            i += 3;
        } else {
            text += readable[i];
        }
    }
    return text;
}
