// The printer selection against a real, private CUPS: restore, the default printer, save.
#include "output/outputjob.h"
#include "output/pathlist.h"
#include "platform/core/cups_spooler.h"
#include "platform/core/devnames.h"
#include "platform/core/winappcore.h"
#include "printer/printerselection.h"
#include "printer_fixture.h"
#include "private_cups.h"
#include "support/test_env.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class PrinterCupsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // libcups reads the user's lpoptions from HOME; ours must not decide the default.
        static QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
    }

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(cups.start(&error)) << error.toStdString();
        for (const QString& name : {QStringLiteral("alpha"), QStringLiteral("beta")}) {
            LoopbackSink* sink = cups.addRawQueue(name, &error);
            ASSERT_NE(sink, nullptr) << error.toStdString();
            m_uri[name] = QStringLiteral("socket://127.0.0.1:%1").arg(sink->port());
        }
        app.m_pszProfileName = m_dir.filePath(QStringLiteral("rawcast.INI"));
    }

    void TearDown() override
    {
        if (HasFailure() && cups.isRunning())
            std::cerr << "---- error_log ----\n"
                      << cups.errorLog().right(20000).toStdString() << "\n---- end ----\n";
    }

    // The printer text of a queue added here, as the default-printer fetch builds it.
    QString TextOf(const QString& queue) const
    {
        return QStringLiteral("cups,%1,%2").arg(queue, m_uri.at(queue));
    }
    void StorePrinter(const QString& text)
    {
        app.WriteProfileString(QStringLiteral("Default"), QStringLiteral("Printer"), text);
    }
    QString StoredPrinter()
    {
        return app.GetProfileString(QStringLiteral("Default"), QStringLiteral("Printer"),
                                    QStringLiteral("<absent>"));
    }
    WORD HeldFlags() const
    {
        const auto names = ReadDevNames(app.m_hDevNames);
        return names ? names->wDefault : WORD(0xFFFF);
    }
    QString HeldDevModeName() const
    {
        const CGlobalLock lock(app.m_hDevMode);
        return lock ? DevModeDeviceName(lock.data(), lock.size()) : QString();
    }

    QTemporaryDir m_dir;
    PrivateCups cups;
    std::map<QString, QString> m_uri;
    CWinAppCore app;
};

TEST_F(PrinterCupsTest, StoredQueueThatExistsIsRestoredAsStoredAndExplicit)
{
    ASSERT_TRUE(cups.setDefault(QStringLiteral("alpha")));
    StorePrinter(QStringLiteral("cups,beta,socket://old-host:9100"));

    RestorePrinterSelection(app);

    // Only the device is checked against CUPS; the stored port stays.
    EXPECT_EQ(GetPrinterText(app), QStringLiteral("cups,beta,socket://old-host:9100"));
    EXPECT_EQ(HeldFlags(), 0);
    EXPECT_EQ(HeldDevModeName(), QStringLiteral("beta"));
    EXPECT_EQ(GlobalFlags(app.m_hDevNames), 0u);
    EXPECT_EQ(GlobalFlags(app.m_hDevMode), 0u);

    // The output job reaches the restored queue through the device-mode record.
    TempFiles files;
    CPathList list;
    list.m_paths = {files.write(QStringLiteral("a.prn"), TempFiles::pattern(3000, 'x'))};
    CNoProgress progress;
    MessageBoxRecorder boxes;
    COutputJob job(
        list, 10, [this](PRINTDLG& pd) { return app.GetPrinterDeviceDefaults(pd); }, progress);
    EXPECT_TRUE(job.Run().SentWhole());
    LoopbackSink* beta = cups.sink(QStringLiteral("beta"));
    ASSERT_TRUE(beta->waitForJobs(1, 30000));
    EXPECT_EQ(beta->jobs()[0].data, TempFiles::pattern(3000, 'x'));
    EXPECT_TRUE(cups.sink(QStringLiteral("alpha"))->jobs().empty());

    SavePrinterSelection(app);
    EXPECT_EQ(StoredPrinter(), QStringLiteral("cups,beta,socket://old-host:9100"));
}

TEST_F(PrinterCupsTest, DeletedQueueFallsBackToTheDefaultPrinter)
{
    ASSERT_TRUE(cups.setDefault(QStringLiteral("alpha")));
    StorePrinter(TextOf(QStringLiteral("beta")));
    ASSERT_TRUE(cups.removeQueue(QStringLiteral("beta")));

    RestorePrinterSelection(app);
    EXPECT_EQ(app.m_hDevNames, nullptr);
    EXPECT_EQ(app.m_hDevMode, nullptr);

    // The form's first query adopts the default; at exit its text replaces the stored one.
    EXPECT_EQ(GetPrinterText(app), TextOf(QStringLiteral("alpha")));
    EXPECT_EQ(HeldFlags(), DN_DEFAULTPRN);
    EXPECT_EQ(HeldDevModeName(), QStringLiteral("alpha"));
    SavePrinterSelection(app);
    EXPECT_EQ(StoredPrinter(), TextOf(QStringLiteral("alpha")));
}

TEST_F(PrinterCupsTest, ChangedSystemDefaultIsFollowedOnlyByADefaultFollowingSelection)
{
    ASSERT_TRUE(cups.setDefault(QStringLiteral("alpha")));
    EXPECT_EQ(GetPrinterText(app), TextOf(QStringLiteral("alpha")));

    ASSERT_TRUE(cups.setDefault(QStringLiteral("beta")));
    EXPECT_EQ(GetPrinterText(app), TextOf(QStringLiteral("beta")));
    EXPECT_EQ(HeldFlags(), DN_DEFAULTPRN);
    EXPECT_EQ(HeldDevModeName(), QStringLiteral("beta"));

    // A restored selection is explicit and stays on its printer.
    StorePrinter(TextOf(QStringLiteral("alpha")));
    RestorePrinterSelection(app);
    ASSERT_TRUE(cups.setDefault(QStringLiteral("alpha")));
    ASSERT_TRUE(cups.setDefault(QStringLiteral("beta")));
    EXPECT_EQ(GetPrinterText(app), TextOf(QStringLiteral("alpha")));
    EXPECT_EQ(HeldFlags(), 0);
    SavePrinterSelection(app);
    EXPECT_EQ(StoredPrinter(), TextOf(QStringLiteral("alpha")));
}

TEST_F(PrinterCupsTest, NoPrinterAtAllGivesEmptyTextAndAnEmptyKey)
{
    StorePrinter(TextOf(QStringLiteral("alpha")));
    ASSERT_TRUE(cups.removeQueue(QStringLiteral("alpha")));
    ASSERT_TRUE(cups.removeQueue(QStringLiteral("beta")));

    RestorePrinterSelection(app);
    EXPECT_EQ(GetPrinterText(app), QString());
    PRINTDLG pd;
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(pd));
    SavePrinterSelection(app);

    EXPECT_EQ(StoredPrinter(), QString());
}

TEST_F(PrinterCupsTest, DefaultPrinterWhoseQueueGoesLeavesNoSelection)
{
    ASSERT_TRUE(cups.setDefault(QStringLiteral("alpha")));
    ASSERT_EQ(GetPrinterText(app), TextOf(QStringLiteral("alpha")));
    ASSERT_TRUE(cups.removeQueue(QStringLiteral("alpha")));

    // CUPS has no default now, though "beta" is still there.
    EXPECT_EQ(GetPrinterText(app), QString());
    EXPECT_EQ(app.m_hDevNames, nullptr);
    EXPECT_EQ(app.m_hDevMode, nullptr);
}

TEST_F(PrinterCupsTest, PasswordOfADeviceUriIsNeverShownOrStored)
{
    QString error;
    ASSERT_TRUE(cups.addQueue(QStringLiteral("secure"),
                              QStringLiteral("ipp://alice:s3cret@127.0.0.1:9/printers/x"), &error))
        << error.toStdString();
    ASSERT_TRUE(cups.setDefault(QStringLiteral("secure")));

    // cupsd may drop the user part itself; masked or dropped, the password never shows.
    const QString text = GetPrinterText(app);
    EXPECT_TRUE(text == QStringLiteral("cups,secure,ipp://alice:***@127.0.0.1:9/printers/x") ||
                text == QStringLiteral("cups,secure,ipp://127.0.0.1:9/printers/x"))
        << text.toStdString();
    SavePrinterSelection(app);

    QFile profile(app.m_pszProfileName);
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QByteArray stored = profile.readAll();
    EXPECT_TRUE(stored.contains("Printer=" + text.toUtf8())) << stored.constData();
    EXPECT_FALSE(stored.contains("s3cret"));

    bool listed = false;
    for (const PrinterInfo& printer : AfxGetSpooler().EnumPrinters()) {
        EXPECT_FALSE(printer.port.contains(QLatin1String("s3cret")));
        listed = listed || printer.name == QLatin1String("secure");
    }
    EXPECT_TRUE(listed);

    // Nor does it hide in the device-mode record.
    const CGlobalLock mode(app.m_hDevMode);
    ASSERT_TRUE(mode);
    EXPECT_FALSE(QByteArray(static_cast<const char*>(mode.data()), qsizetype(mode.size()))
                     .contains("s3cret"));
}

} // namespace
