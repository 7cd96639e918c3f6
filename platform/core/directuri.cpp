/*
 * Parses a direct printer's device URI into a DirectUri. The URI is either a local device path or
 * file: URI, or else a socket, ipp or ipps URI split by the CUPS URI parser. ParseDirectUri tries
 * the device forms first. IsDirectDeviceName and DirectUriProblem build on it, and
 * DirectUriProblem also reports an existing path that is not a character device.
 */
#include "platform/core/directuri.h"

#include "platform/core/bytetext.h"
#include "platform/core/cups_spooler.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <cups/http.h>
#include <sys/stat.h>

namespace {

bool hasBlankOrControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// "/dev/usb/lp0", "file:/dev/usb/lp0", "file:///dev/usb/lp0", "file://localhost/dev/usb/lp0".
std::optional<QByteArray> devicePath(const QString& uri)
{
    QByteArray path;
    if (uri.startsWith(QLatin1Char('/'))) {
        path = AfxBytesFromText(uri);
    } else if (uri.startsWith(QLatin1String("file:"))) {
        QByteArray rest = AfxBytesFromText(QStringView(uri).mid(5));
        if (rest.startsWith("//localhost/"))
            rest.remove(0, 11);
        else if (rest.startsWith("///"))
            rest.remove(0, 2);
        else if (rest.startsWith("//"))
            return std::nullopt; // another host's file
        // Percent escapes are decoded only in the file: form; a bare path is taken as written.
        path = QByteArray::fromPercentEncoding(rest);
    } else {
        return std::nullopt;
    }
    // The path must be absolute, longer than "/", not end in a slash, and hold no NUL, which a
    // decoded "%00" could bring in.
    if (!path.startsWith('/') || path.size() < 2 || path.endsWith('/') || path.contains('\0'))
        return std::nullopt;
    return path;
}

std::optional<DirectUri> networkUri(const QString& uri)
{
    const QByteArray bytes = uri.toUtf8();
    char scheme[32];
    char userpass[256];
    char host[256];
    char resource[1024];
    int port = 0;
    const http_uri_status_t status =
        httpSeparateURI(HTTP_URI_CODING_MOST, bytes.constData(), scheme, sizeof scheme, userpass,
                        sizeof userpass, host, sizeof host, &port, resource, sizeof resource);
    // A missing resource is only a warning: "socket://host" is complete.
    if (status < HTTP_URI_STATUS_OK || status == HTTP_URI_STATUS_MISSING_SCHEME ||
        status == HTTP_URI_STATUS_UNKNOWN_SCHEME)
        return std::nullopt;
    DirectUri parsed;
    const QByteArray name = scheme;
    if (name == "socket")
        parsed.kind = DirectUri::Kind::Socket;
    else if (name == "ipp")
        parsed.kind = DirectUri::Kind::Ipp;
    else if (name == "ipps")
        parsed.kind = DirectUri::Kind::Ipps;
    else
        return std::nullopt;
    // The scheme must be followed by "://" and a host, and the port must lie between 1 and 65535.
    if (!bytes.startsWith(name + "://") || host[0] == '\0' || port <= 0 || port > 65535)
        return std::nullopt;
    parsed.host = host;
    parsed.port = port;
    parsed.resource = resource;
    // A socket URI needs the resource to be exactly "/"; an IPP URI needs at least two characters,
    // such as "/ipp/print".
    if (parsed.kind == DirectUri::Kind::Socket) {
        // AppSocket has no paths and no options: whatever follows the port is a typing slip.
        if (parsed.resource != "/")
            return std::nullopt;
    } else if (parsed.resource.size() < 2) {
        return std::nullopt;
    }
    QByteArray user = userpass;
    // A password comes with the URI for the run only; its masked form stands for none.
    if (const qsizetype colon = user.indexOf(':'); colon >= 0)
        user.truncate(colon);
    parsed.user = user;
    return parsed;
}

} // namespace

std::optional<DirectUri> ParseDirectUri(const QString& uri, UINT* why)
{
    std::optional<DirectUri> parsed;
    // Empty text, and text with any blank or control character, fail before either form is tried.
    if (!uri.isEmpty() && !hasBlankOrControl(uri)) {
        if (const std::optional<QByteArray> path = devicePath(uri)) {
            parsed.emplace();
            parsed->kind = DirectUri::Kind::Device;
            parsed->device = *path;
        } else {
            parsed = networkUri(uri);
        }
    }
    if (why)
        *why = parsed ? 0 : (uri.isEmpty() ? IDS_DIRECT_URI_EMPTY : IDS_DIRECT_URI_SYNTAX);
    return parsed;
}

bool IsDirectDeviceName(const QString& name)
{
    return ParseDirectUri(name).has_value();
}

QString DirectUriProblem(const QString& uri)
{
    UINT why = 0;
    const std::optional<DirectUri> parsed = ParseDirectUri(uri, &why);
    if (!parsed)
        return AfxLoadString(why).replace(QLatin1String("%1"), DirectPrinterText(uri));
    struct stat info;
    // A path that does not exist or cannot be examined passes here; only an existing file that is
    // not a character device is reported.
    if (parsed->kind == DirectUri::Kind::Device && ::stat(parsed->device.constData(), &info) == 0 &&
        !S_ISCHR(info.st_mode))
        return AfxLoadString(IDS_DIRECT_NOT_DEVICE)
            .replace(QLatin1String("%1"), AfxTextFromBytes(parsed->device));
    // An empty string means no problem was found.
    return {};
}

QString DirectPrinterText(const QString& uri)
{
    return MaskDeviceUri(uri);
}
