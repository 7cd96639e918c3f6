// The application's printer selection: the default-printer rule, the install and the
// Print Setup command through its dialog seam.
#include "platform/core/cups_spooler.h"
#include "platform/core/printerpair.h"
#include "printer/printerselection.h"
#include "printer_fixture.h"

namespace {

class PrinterSelectionTest : public PrinterFixture
{
protected:
    // Installs an explicit selection of "drv,dev,port".
    void SelectExplicit()
    {
        HGLOBAL names = CreateDevNames("drv", "dev", "port", 0);
        app.SelectPrinter(names, AfxCreateDevMode(spooler, QStringLiteral("dev")));
    }
};

TEST_F(PrinterSelectionTest, EmptySelectionAdoptsTheDefaultPrinter)
{
    spooler.defaultPrinter = Destination(QStringLiteral("lp/draft"));

    PRINTDLG pd;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(pd));

    EXPECT_EQ(pd.hDevNames, app.m_hDevNames);
    EXPECT_EQ(pd.hDevMode, app.m_hDevMode);
    const auto held = Held();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->driver, "cups");
    EXPECT_EQ(held->device, "lp/draft");
    EXPECT_EQ(held->port, "socket://127.0.0.1:9100");
    EXPECT_EQ(held->wDefault, DN_DEFAULTPRN);
    // The whole destination name heads the device-mode record.
    EXPECT_EQ(HeldDevModeName(), QStringLiteral("lp/draft"));
    ExpectNothingLeftOpen();
}

TEST_F(PrinterSelectionTest, NoPrinterLeavesTheQueryEmpty)
{
    PRINTDLG pd;
    pd.hDevNames = reinterpret_cast<HGLOBAL>(&pd); // must stay untouched
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(pd));
    EXPECT_EQ(pd.hDevNames, reinterpret_cast<HGLOBAL>(&pd));
    EXPECT_EQ(pd.hDevMode, nullptr);
    EXPECT_EQ(GetPrinterText(app), QString());
}

TEST_F(PrinterSelectionTest, DefaultThatCannotBeOpenedIsNoPrinter)
{
    spooler.printers = {QStringLiteral("other")};
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    EXPECT_EQ(GetPrinterText(app), QString());
    EXPECT_EQ(app.m_hDevNames, nullptr);
    EXPECT_EQ(app.m_hDevMode, nullptr);
    ExpectNothingLeftOpen();
}

TEST_F(PrinterSelectionTest, DefaultFollowingSelectionFollowsEveryChangeOfTheDefault)
{
    struct Change
    {
        const char* what;
        PrinterInfo now;
    };
    PrinterInfo driver = Destination(QStringLiteral("lp"));
    driver.driver = QStringLiteral("CUPS");
    const Change changes[] = {
        {"device", Destination(QStringLiteral("lp2"))},
        {"device, case only", Destination(QStringLiteral("LP"))},
        {"port", Destination(QStringLiteral("lp"), QStringLiteral("socket://127.0.0.1:9101"))},
        {"driver", driver},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        spooler.defaultPrinter = Destination(QStringLiteral("lp"));
        app.UpdatePrinterSelection(true);
        const HGLOBAL before = app.m_hDevNames;

        spooler.defaultPrinter = change.now;
        const QString text = GetPrinterText(app);

        EXPECT_NE(app.m_hDevNames, before);
        EXPECT_EQ(
            text,
            QStringLiteral("%1,%2,%3").arg(change.now.driver, change.now.name, change.now.port));
        EXPECT_EQ(Held()->wDefault, DN_DEFAULTPRN);
        EXPECT_EQ(HeldDevModeName(), change.now.name);
        ExpectNothingLeftOpen();
    }
}

TEST_F(PrinterSelectionTest, UnchangedDefaultKeepsTheHeldPair)
{
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    PRINTDLG first;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(first));
    spooler.calls.clear();

    PRINTDLG second;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(second));

    // The default was asked for again, but the held blocks stay.
    EXPECT_TRUE(spooler.calls.contains(QStringLiteral("GetDefaultPrinter")));
    EXPECT_EQ(second.hDevNames, first.hDevNames);
    EXPECT_EQ(second.hDevMode, first.hDevMode);
    ExpectNothingLeftOpen();
}

TEST_F(PrinterSelectionTest, DefaultFollowingSelectionEmptiesWhenTheLastPrinterGoes)
{
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    ASSERT_FALSE(GetPrinterText(app).isEmpty());

    spooler.defaultPrinter.reset();
    EXPECT_EQ(GetPrinterText(app), QString());
    EXPECT_EQ(app.m_hDevNames, nullptr);
    EXPECT_EQ(app.m_hDevMode, nullptr);
}

TEST_F(PrinterSelectionTest, DefaultFollowingSelectionStaysWhileNoServerAnswers)
{
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    const QString text = GetPrinterText(app);
    ASSERT_FALSE(text.isEmpty());

    spooler.unreachable = true;
    EXPECT_EQ(GetPrinterText(app), text);
    EXPECT_EQ(ReadDevNames(app.m_hDevNames)->wDefault, DN_DEFAULTPRN);
}

TEST_F(PrinterSelectionTest, ExplicitSelectionIgnoresTheDefault)
{
    SelectExplicit();
    const HGLOBAL names = app.m_hDevNames;
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    spooler.calls.clear();

    EXPECT_EQ(GetPrinterText(app), QStringLiteral("drv,dev,port"));
    spooler.defaultPrinter.reset();
    EXPECT_EQ(GetPrinterText(app), QStringLiteral("drv,dev,port"));

    EXPECT_EQ(app.m_hDevNames, names);
    EXPECT_TRUE(spooler.calls.isEmpty());
}

TEST_F(PrinterSelectionTest, ForcedUpdateReplacesAnExplicitSelection)
{
    SelectExplicit();
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    app.UpdatePrinterSelection(true);
    EXPECT_EQ(Held()->device, "lp");

    spooler.defaultPrinter.reset();
    app.UpdatePrinterSelection(true);
    EXPECT_EQ(app.m_hDevNames, nullptr);
    EXPECT_EQ(app.m_hDevMode, nullptr);
}

TEST_F(PrinterSelectionTest, DefaultPrinterPortNeverCarriesAPassword)
{
    spooler.defaultPrinter =
        Destination(QStringLiteral("lp"), QStringLiteral("ipp://alice:s3cret@host/printers/lp"));
    EXPECT_EQ(GetPrinterText(app), QStringLiteral("cups,lp,ipp://alice:***@host/printers/lp"));
    SavePrinterSelection(app);
    EXPECT_EQ(StoredPrinter(), QStringLiteral("cups,lp,ipp://alice:***@host/printers/lp"));
}

TEST_F(PrinterSelectionTest, SelectPrinterReplacesOnlyWhatDiffers)
{
    SelectExplicit();
    const HGLOBAL names = app.m_hDevNames;
    HGLOBAL mode = GlobalAlloc(GHND, 8);

    app.SelectPrinter(names, mode);

    EXPECT_EQ(app.m_hDevNames, names);
    EXPECT_EQ(app.m_hDevMode, mode);
    EXPECT_EQ(Held()->device, "dev");
}

// ---- Print Setup ----------------------------------------------------------------------

class PrintSetupTest : public PrinterSelectionTest
{
protected:
    ~PrintSetupTest() override { AfxSetPrintDialogHandler(std::move(m_previous)); }

    void Answer(PrintDialogHandler handler) { m_previous = AfxSetPrintDialogHandler(handler); }

    PrintDialogHandler m_previous;
};

TEST_F(PrintSetupTest, DialogOpensOnTheRefreshedSelectionInSetupMode)
{
    spooler.defaultPrinter = Destination(QStringLiteral("lp"));
    PRINTDLG seen;
    UINT locks = 99;
    Answer([&](PRINTDLG& pd) {
        seen = pd;
        locks = GlobalFlags(pd.hDevNames) + GlobalFlags(pd.hDevMode);
        return IDCANCEL;
    });

    PrintSetup(app);

    EXPECT_EQ(seen.Flags, PD_PRINTSETUP | PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                              PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    EXPECT_NE(seen.hDevNames, nullptr);
    EXPECT_EQ(seen.hDevNames, app.m_hDevNames);
    EXPECT_EQ(seen.hDevMode, app.m_hDevMode);
    EXPECT_EQ(locks, 0u);
    EXPECT_EQ(Held()->device, "lp");
}

TEST_F(PrintSetupTest, WhateverTheDialogHandsBackIsTheSelection)
{
    struct Case
    {
        const char* what;
        int result;
        bool newPair;
    };
    const Case cases[] = {
        {"OK with another printer", IDOK, true},
        {"Cancel with another printer", IDCANCEL, true},
        {"Cancel unchanged", IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectExplicit();
        const HGLOBAL oldNames = app.m_hDevNames;
        HGLOBAL newNames = nullptr;
        HGLOBAL newMode = nullptr;
        Answer([&](PRINTDLG& pd) {
            if (c.newPair) {
                PrinterInfo chosen = Destination(QStringLiteral("lp2"));
                EXPECT_TRUE(AfxCreatePrinterPair(spooler, chosen, 0, &newNames, &newMode));
                pd.hDevNames = newNames;
                pd.hDevMode = newMode;
            }
            return c.result;
        });

        EXPECT_EQ(app.DoPrintDialog(*std::make_unique<PRINTDLG>()), c.result);

        EXPECT_EQ(app.m_hDevNames, c.newPair ? newNames : oldNames);
        if (c.newPair)
            EXPECT_EQ(app.m_hDevMode, newMode);
        EXPECT_EQ(GetPrinterText(app), c.newPair
                                           ? QStringLiteral("cups,lp2,socket://127.0.0.1:9100")
                                           : QStringLiteral("drv,dev,port"));
        ExpectNothingLeftOpen();
    }
}

TEST_F(PrintSetupTest, DialogHandingBackNothingEmptiesTheSelection)
{
    SelectExplicit();
    Answer([](PRINTDLG& pd) {
        pd.hDevNames = nullptr;
        pd.hDevMode = nullptr;
        return IDCANCEL;
    });
    PrintSetup(app);
    EXPECT_EQ(app.m_hDevNames, nullptr);
    EXPECT_EQ(app.m_hDevMode, nullptr);
}

TEST_F(PrintSetupTest, WithoutADialogTheSelectionStays)
{
    SelectExplicit();
    const HGLOBAL names = app.m_hDevNames;
    Answer(nullptr);
    PRINTDLG pd;
    EXPECT_EQ(app.DoPrintDialog(pd), IDCANCEL);
    EXPECT_EQ(app.m_hDevNames, names);
}

// ---- Records and ports ----------------------------------------------------------------

TEST(DevNamesRecord, ReaderStaysInsideTheRecord)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool valid;
    };
    const QByteArray good("\x08\x00\x0a\x00\x0c\x00\x01\x00"
                          "a\0b\0c\0",
                          14);
    QByteArray pastEnd = good;
    pastEnd[4] = 14; // port offset == size
    QByteArray intoHeader = good;
    intoHeader[0] = 2;
    const Case cases[] = {
        {"good", good, true},
        {"short header", good.left(7), false},
        {"offset at the end", pastEnd, false},
        {"offset into the header", intoHeader, false},
        {"last string without NUL", good.left(13), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto names = ReadDevNames(c.bytes.constData(), std::size_t(c.bytes.size()));
        ASSERT_EQ(names.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(names->driver + names->device + names->port, "abc");
            EXPECT_EQ(names->wDefault, DN_DEFAULTPRN);
        }
    }
}

TEST(DevNamesRecord, CreatedRecordHasThePlatformLayout)
{
    HGLOBAL block = CreateDevNames("cups", "lp/draft", "socket://h", DN_DEFAULTPRN);
    {
        const CGlobalLock lock(block);
        ASSERT_TRUE(lock);
        EXPECT_EQ(QByteArray(static_cast<const char*>(lock.data()), qsizetype(lock.size())),
                  QByteArray("\x08\x00\x0d\x00\x16\x00\x01\x00"
                             "cups\0lp/draft\0socket://h\0",
                             33));
    }
    EXPECT_EQ(GlobalFlags(block), 0u);
    GlobalFree(block);
    EXPECT_EQ(CreateDevNames(QByteArray(70000, 'x'), "d", "p", 0), nullptr);
}

TEST(DeviceUri, PasswordIsMasked)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ipp://alice:s3cret@host:631/printers/lp", "ipp://alice:***@host:631/printers/lp"},
        {"smb://alice:p@ss:w0rd@server/share", "smb://alice:***@server/share"},
        {"smb://alice:@server/share", "smb://alice:***@server/share"},
        {"ipp://alice@host/printers/lp", "ipp://alice@host/printers/lp"},
        {"socket://127.0.0.1:9100", "socket://127.0.0.1:9100"},
        {"ipp://host/printers/a:b@c", "ipp://host/printers/a:b@c"},
        {"file:///dev/null", "file:///dev/null"},
        {"", ""},
    };
    for (const auto& [uri, shown] : cases)
        EXPECT_EQ(MaskDeviceUri(QString::fromUtf8(uri)), QString::fromUtf8(shown)) << uri;
}

} // namespace
