// Direct printers' device URIs: the forms that parse, what each names, why the others are
// refused, and the IPP check that the printer takes raw data.
#include "platform/core/directuri.h"
#include "platform/core/ipp_port.h"
#include "platform/core/strings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = DirectUri::Kind;

TEST(DirectUri, FormsThatParse)
{
    struct Case
    {
        const char* uri;
        Kind kind;
        const char* host;
        int port;
        const char* resource;
        const char* user;
        const char* device;
    };
    const Case cases[] = {
        {"socket://192.168.1.20", Kind::Socket, "192.168.1.20", 9100, "/", "", ""},
        {"socket://printer.local:9101/", Kind::Socket, "printer.local", 9101, "/", "", ""},
        {"socket://[::1]:9102", Kind::Socket, "::1", 9102, "/", "", ""},
        {"ipp://host/ipp/print", Kind::Ipp, "host", 631, "/ipp/print", "", ""},
        {"ipp://127.0.0.1:8631/printers/q", Kind::Ipp, "127.0.0.1", 8631, "/printers/q", "", ""},
        {"ipps://bob@host:443/ipp/print", Kind::Ipps, "host", 443, "/ipp/print", "bob", ""},
        // A password lives for the run; its masked form stands for none.
        {"ipp://bob:***@host/ipp/print", Kind::Ipp, "host", 631, "/ipp/print", "bob", ""},
        {"/dev/usb/lp0", Kind::Device, "", 0, "", "", "/dev/usb/lp0"},
        {"file:/dev/ttyS0", Kind::Device, "", 0, "", "", "/dev/ttyS0"},
        {"file:///dev/ttyS0", Kind::Device, "", 0, "", "", "/dev/ttyS0"},
        {"file://localhost/dev/my%20printer", Kind::Device, "", 0, "", "", "/dev/my printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        const auto parsed = ParseDirectUri(QString::fromUtf8(c.uri));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->kind, c.kind);
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
        EXPECT_EQ(parsed->resource, c.kind == Kind::Device ? "" : c.resource);
        EXPECT_EQ(parsed->user, c.user);
        EXPECT_EQ(parsed->device, c.device);
        EXPECT_TRUE(IsDirectDeviceName(QString::fromUtf8(c.uri)));
    }
}

TEST(DirectUri, FormsThatDoNot)
{
    AfxSetResourceLanguage(ResourceLanguage::English);
    const char* const cases[] = {
        "",                         // nothing
        "label-printer",            // a CUPS queue's name
        "lp/draft",                 // a queue's instance
        "socket://",                // no host
        "socket://host:0",          // no port
        "socket://host:70000",      // no such port
        "socket://host/extra",      // AppSocket has no paths
        "socket:/host",             // one slash
        "ipp://host",               // no printer path
        "ipp://host/",              //
        "lpd://host/queue",         // another protocol
        "http://host/ipp/print",    //
        "socket://host :9100",      // a blank
        "/dev/usb/lp0\n",           // a control character
        "/",                        // a folder
        "/dev/usb/",                //
        "dev/usb/lp0",              // relative
        "file://otherhost/dev/lp0", // another machine's file
    };
    for (const char* uri : cases) {
        SCOPED_TRACE(uri);
        UINT why = 1;
        EXPECT_FALSE(ParseDirectUri(QString::fromUtf8(uri), &why));
        EXPECT_NE(why, 0u);
        EXPECT_FALSE(DirectUriProblem(QString::fromUtf8(uri)).isEmpty());
    }
    EXPECT_EQ(DirectUriProblem(QStringLiteral("socket://u:secret@host/x")),
              QStringLiteral("\"socket://u:***@host/x\" is not the URI of a direct printer."));
}

// Nothing is ever written into a regular file: a path that names one is refused, a
// character device or a path that names nothing yet (a printer plugged in later) is not.
TEST(DirectUri, ADevicePathMustBeACharacterDevice)
{
    AfxSetResourceLanguage(ResourceLanguage::English);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("labels.prn"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(DirectUriProblem(file),
              file + " is not a character device: nothing is written to it.");
    EXPECT_FALSE(DirectUriProblem(QStringLiteral("file:") + file).isEmpty());
    EXPECT_FALSE(DirectUriProblem(dir.path()).isEmpty()) << "a folder";
    EXPECT_TRUE(DirectUriProblem(QStringLiteral("/dev/null")).isEmpty());
    EXPECT_TRUE(DirectUriProblem(dir.filePath(QStringLiteral("not-yet"))).isEmpty());
}

// The printer's document-format-supported decides; the message names what it takes.
TEST(DirectUri, IppPrinterMustTakeOctetStream)
{
    AfxSetResourceLanguage(ResourceLanguage::English);
    auto attributes = [](std::initializer_list<const char*> formats) {
        ipp_t* ipp = ippNew();
        std::vector<const char*> values(formats);
        if (!values.empty())
            ippAddStrings(ipp, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported",
                          int(values.size()), nullptr, values.data());
        return ipp;
    };
    const QString printer = QStringLiteral("ipp://host/ipp/print");
    ipp_t* pdfOnly = attributes({"application/pdf", "image/pwg-raster"});
    EXPECT_EQ(AfxRawDataRefusal(pdfOnly, printer),
              "The printer ipp://host/ipp/print does not accept raw data "
              "(application/octet-stream); it accepts application/pdf, image/pwg-raster.");
    ipp_t* raw = attributes({"application/pdf", "application/octet-stream"});
    EXPECT_TRUE(AfxRawDataRefusal(raw, printer).isEmpty());
    ipp_t* silent = attributes({});
    EXPECT_TRUE(AfxRawDataRefusal(silent, printer).isEmpty());

    AfxSetResourceLanguage(ResourceLanguage::Japanese);
    EXPECT_EQ(AfxRawDataRefusal(pdfOnly, printer),
              "ﾌﾟﾘﾝﾀ ipp://host/ipp/print は RAW ﾃﾞｰﾀ (application/octet-stream) を受け付けません。"
              "受け付ける形式: application/pdf, image/pwg-raster");
    AfxSetResourceLanguage(ResourceLanguage::English);
    for (ipp_t* ipp : {pdfOnly, raw, silent})
        ippDelete(ipp);
}

} // namespace
