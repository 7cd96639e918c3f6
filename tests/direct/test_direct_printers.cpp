// Direct printers as settings: the list in the profile, the printer text form
// "direct,NAME,URI" restored and saved, and the printer the command line names.
#include "platform/core/printerpair.h"
#include "platform/core/strings.h"
#include "printer/directprinters.h"
#include "printer/printerselection.h"
#include "printer/printto.h"
#include "printer_fixture.h"

#include <QFile>

namespace {

class DirectPrintersTest : public PrinterFixture
{
protected:
    QStringList ProfileLines() const
    {
        QFile file(app.m_pszProfileName);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const DirectPrinter& printer : app.m_directPrinters.Printers())
            names << printer.name + QLatin1Char('=') + printer.uri;
        return names;
    }
};

// Restored without contacting the printer: a printer that is off is still the user's
// choice. Its device-mode record names the URI the job opens.
TEST_F(DirectPrintersTest, RestoreTakesTheUriAsThePrinter)
{
    struct Case
    {
        const char* stored;
        const char* devMode; // empty: nothing restored
    };
    const Case cases[] = {
        {"direct,label,socket://10.0.0.5", "socket://10.0.0.5"},
        {"direct,front desk,ipp://u:***@host/ipp/print", "ipp://u:***@host/ipp/print"},
        {"direct,usb,/dev/usb/lp0", "/dev/usb/lp0"},
        {"direct,odd,name,socket://10.0.0.5", ""},    // the port is "name,socket://..."
        {"direct,label,socket://10.0.0.5:99999", ""}, // malformed: nothing
        {"direct,label,queue-name", ""},
        {"direct,label,", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StorePrinter(QString::fromUtf8(c.stored));
        spooler.calls.clear();
        RestorePrinterSelection(app);
        EXPECT_TRUE(spooler.calls.isEmpty()) << spooler.calls.join(", ").toStdString();
        EXPECT_EQ(HeldDevModeName(), QString::fromUtf8(c.devMode));
        if (*c.devMode) {
            EXPECT_EQ(GetPrinterText(app), QString::fromUtf8(c.stored));
        } else {
            EXPECT_EQ(app.m_hDevNames, nullptr);
        }
        app.SelectPrinter(nullptr, nullptr);
    }
}

// The list lives in a section of its own, passwords masked; what is malformed or repeats a
// name is passed over; the section goes after [Default] Printer.
TEST_F(DirectPrintersTest, ListRoundTripsThroughTheProfile)
{
    QFile file(app.m_pszProfileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Default]\nBlockSize=64\n"
               "[Direct Printers]\n"
               "Printer1=label,socket://10.0.0.5\n"
               "Printer2=broken,socket://\n"
               "Printer3=label,socket://10.0.0.6\n"
               "Printer4=no comma\n"
               "Printer5=office,ipp://ann:***@host/ipp/print\n"
               "Printer7=after a gap,/dev/usb/lp0\n");
    file.close();

    RestoreDirectPrinters(app);
    EXPECT_EQ(Names(),
              (QStringList{"label=socket://10.0.0.5", "office=ipp://ann:***@host/ipp/print"}));

    ASSERT_TRUE(app.m_directPrinters.Add({"usb", "file:/dev/usb/lp1"}));
    ASSERT_TRUE(app.m_directPrinters.Add({"secret", "ipp://bob:hunter2@host/ipp/print"}));
    ASSERT_TRUE(app.m_directPrinters.Remove("label"));
    ASSERT_TRUE(app.m_directPrinters.Add({"desk", "socket://10.0.0.7"}));
    app.SelectPrinter(CreateDevNames("direct", "desk", "socket://10.0.0.7", 0),
                      AfxCreateBareDevMode("socket://10.0.0.7"));
    SavePrinterSelection(app);
    SaveDirectPrinters(app);
    EXPECT_EQ(ProfileLines(),
              (QStringList{"[Default]", "BlockSize=64", "Printer=direct,desk,socket://10.0.0.7",
                           "[Direct Printers]", "Printer1=office,ipp://ann:***@host/ipp/print",
                           "Printer2=usb,file:/dev/usb/lp1",
                           "Printer3=secret,ipp://bob:***@host/ipp/print",
                           "Printer4=desk,socket://10.0.0.7"}));
    // The password stays for this run.
    EXPECT_EQ(app.m_directPrinters.Find("secret")->uri, "ipp://bob:hunter2@host/ipp/print");

    RestoreDirectPrinters(app);
    EXPECT_EQ(app.m_directPrinters.Printers().size(), 4u);
    while (!app.m_directPrinters.Printers().empty())
        app.m_directPrinters.Remove(app.m_directPrinters.Printers().front().name);
    SaveDirectPrinters(app);
    EXPECT_FALSE(ProfileLines().contains("[Direct Printers]")) << "no section for no printers";
}

TEST_F(DirectPrintersTest, AListNeverReadIsNeverWritten)
{
    QFile file(app.m_pszProfileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Direct Printers]\nPrinter1=label,socket://10.0.0.5\n");
    file.close();
    SaveDirectPrinters(app);
    EXPECT_EQ(ProfileLines(),
              (QStringList{"[Direct Printers]", "Printer1=label,socket://10.0.0.5"}));
}

TEST_F(DirectPrintersTest, NamesAndUrisTheListTakes)
{
    CDirectPrinterList list;
    EXPECT_TRUE(list.Add({"label", "socket://10.0.0.5"}));
    EXPECT_FALSE(list.Add({"label", "socket://10.0.0.6"})) << "a name is taken once";
    EXPECT_FALSE(list.Add({"a,b", "socket://10.0.0.6"})) << "the text form splits at commas";
    EXPECT_FALSE(list.Add({"  ", "socket://10.0.0.6"}));
    EXPECT_FALSE(list.Add({"tab\there", "socket://10.0.0.6"}));
    EXPECT_FALSE(list.Add({"queue", "queue"}));
    EXPECT_TRUE(list.Add({"ラベル", "/dev/usb/lp0"}));
    EXPECT_EQ(list.Printers().size(), 2u);
    EXPECT_FALSE(list.Remove("nosuch"));

    const PrinterInfo info = DirectPrinterInfo({"office", "ipp://bob:pw@host/ipp/print"});
    EXPECT_EQ(info.driver, "direct");
    EXPECT_EQ(info.makeModel, "direct");
    EXPECT_EQ(info.port, "ipp://bob:***@host/ipp/print");
    EXPECT_FALSE(info.isDefault);
}

// "-pt FILE NAME direct URI", or a name from the list; a pair for the job only, built
// without contacting the printer. Any other driver stays on the CUPS road.
TEST_F(DirectPrintersTest, CommandLinePrinters)
{
    AfxSetResourceLanguage(ResourceLanguage::English);
    app.m_directPrinters.Add({"label", "socket://u:pw@10.0.0.5"});
    struct Case
    {
        const char* driver;
        const char* device;
        const char* port;
        const char* devMode; // empty: not open
        const char* cause;
    };
    const Case cases[] = {
        {"direct", "any", "socket://10.0.0.9:9101", "socket://10.0.0.9:9101", ""},
        {"direct", "label", "", "socket://u:pw@10.0.0.5", ""},
        {"", "label", "", "socket://u:pw@10.0.0.5", ""},
        {"direct", "nosuch", "", "", "There is no direct printer named \"nosuch\"."},
        {"direct", "x", "socket://", "", "\"socket://\" is not the URI of a direct printer.\n"},
        {"cups", "label", "socket://10.0.0.9", "", ""}, // CUPS has no such queue
    };
    spooler.printers = {QStringLiteral("raw")};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " " + c.device + " " + c.port);
        spooler.calls.clear();
        CCommandLinePrinter printer(c.driver, c.device, c.port, &app.m_directPrinters);
        EXPECT_EQ(printer.IsOpen(), *c.devMode != '\0');
        const QString cause = QString::fromUtf8(c.cause);
        EXPECT_EQ(printer.Cause().left(cause.size()), cause);
        PRINTDLG pd;
        if (printer.GetDeviceDefaults(pd)) {
            EXPECT_TRUE(spooler.calls.isEmpty());
            const CGlobalLock mode(pd.hDevMode);
            EXPECT_EQ(DevModeDeviceName(mode.data(), mode.size()), c.devMode);
            const auto names = ReadDevNames(pd.hDevNames);
            ASSERT_TRUE(names);
            EXPECT_EQ(names->driver, "direct");
            EXPECT_FALSE(names->port.contains("pw")) << "a port is always masked";
        }
    }
}

} // namespace
