// The real program and its direct printers: -pt to each kind (a socket sink, a
// pseudo-terminal, a private cupsd as an IPP printer) with the CUPS settings leading
// nowhere, the list and the current printer through the profile, failures said on standard
// error, and a polite end while a printer takes nothing.
#include "../app/program_run.h"
#include "direct_test.h"

#include "sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray FileSha(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return Sha256::of(file.readAll());
}

// What the program has read so far (its file and more), from /proc.
qint64 BytesRead(const ProgramRun& run)
{
    QFile stats(QStringLiteral("/proc/%1/io").arg(run.Pid()));
    if (!stats.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : stats.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return 0;
}

// Whether the program has the file open.
bool HasOpen(const ProgramRun& run, const QString& path)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(run.Pid()));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() == path)
            return true;
    }
    return false;
}

class DirectProgramTest : public ::testing::Test
{
protected:
    TempFiles m_files;
};

TEST_F(DirectProgramTest, PtSendsToEachKind)
{
    const QString file = m_files.write(QStringLiteral("labels.zpl"), 3 << 20, 'z');

    LoopbackSink sink;
    ProgramRun socketRun(kNowhere, QStringLiteral("offscreen"));
    ASSERT_TRUE(socketRun.Start(
        {"-pt", file, "dock", "direct", QStringLiteral("socket://127.0.0.1:%1").arg(sink.port())}));
    ASSERT_TRUE(socketRun.WaitForEnd(30000));
    EXPECT_EQ(socketRun.ExitCode(), 0) << socketRun.StandardError().toStdString();
    ASSERT_TRUE(sink.waitForJobs(1, 10000));
    EXPECT_EQ(sink.jobs()[0].sha256, FileSha(file));
    // The job is named after the printer as the user named it.
    EXPECT_EQ(socketRun.StandardOutput().toStdString(),
              "request id is dock-1 (1 file, 3145728 bytes)\n");

    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ready());
    ProgramRun deviceRun(kNowhere, QStringLiteral("offscreen"));
    ASSERT_TRUE(deviceRun.Start({"-pt", file, "usb", "direct", terminal.SlavePath()}));
    const QByteArray received = terminal.ReadWhile(deviceRun, 30000);
    EXPECT_EQ(deviceRun.ExitCode(), 0) << deviceRun.StandardError().toStdString();
    EXPECT_EQ(Sha256::of(received), FileSha(file));

    PrivateCups cups;
    QString error;
    LoopbackSink* queueSink = StartIppPrinter(cups, &error);
    ASSERT_NE(queueSink, nullptr) << error.toStdString();
    ProgramRun ippRun(kNowhere, QStringLiteral("offscreen"));
    ASSERT_TRUE(ippRun.Start({"-pt", file, "office", "direct", cups.queueUri("label")}));
    ASSERT_TRUE(ippRun.WaitForEnd(30000));
    EXPECT_EQ(ippRun.ExitCode(), 0) << ippRun.StandardError().toStdString();
    ASSERT_TRUE(queueSink->waitForJobs(1, 30000));
    EXPECT_EQ(queueSink->jobs()[0].sha256, FileSha(file));
    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Rawcast");
    // An IPP printer gives the job its own id (a line with its state may follow).
    EXPECT_EQ(ippRun.StandardOutput().section(QLatin1Char('\n'), 0, 0).toStdString(),
              QStringLiteral("request id is office-%1 (1 file, 3145728 bytes)")
                  .arg(jobs[0].id)
                  .toStdString());
}

// The current printer and the list come from the profile and go back to it, the list after
// [Default] Printer; -p sends to a stored direct printer without a print server, and -pt
// finds one of the list by its name.
TEST_F(DirectProgramTest, TheProfileKeepsTheDirectPrinters)
{
    LoopbackSink sink;
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(sink.port());
    const QString file = m_files.write(QStringLiteral("a.prn"), 100000, 'a');
    ProgramRun run(kNowhere, QStringLiteral("offscreen"));
    run.WriteProfile(("[Direct Printers]\nPrinter1=dock," + uri +
                      "\nPrinter2=office,ipp://ann:***@host/ipp/print\n"
                      "[Default]\nBlockSize=64\nPrinter=direct,dock," +
                      uri + "\n")
                         .toUtf8());
    ASSERT_TRUE(run.Start({"-p", file}));
    ASSERT_TRUE(run.WaitForEnd(30000));
    EXPECT_EQ(run.ExitCode(), 0) << run.StandardError().toStdString();
    ASSERT_TRUE(sink.waitForJobs(1, 10000));
    EXPECT_EQ(sink.jobs()[0].sha256, FileSha(file));
    EXPECT_EQ(
        run.ProfileLines(),
        (QStringList{"[Default]", "BlockSize=64", "Printer=direct,dock," + uri, "[Direct Printers]",
                     "Printer1=dock," + uri, "Printer2=office,ipp://ann:***@host/ipp/print",
                     "[Recent File List]", "File1=" + file}));

    ProgramRun byName(kNowhere, QStringLiteral("offscreen"));
    byName.WriteProfile(("[Direct Printers]\nPrinter1=dock," + uri + "\n").toUtf8());
    ASSERT_TRUE(byName.Start({"-pt", file, "dock"}));
    ASSERT_TRUE(byName.WaitForEnd(30000));
    EXPECT_EQ(byName.ExitCode(), 0) << byName.StandardError().toStdString();
    ASSERT_TRUE(sink.waitForJobs(2, 10000));
    EXPECT_TRUE(byName.ProfileLines().contains("Printer=")) << "-pt's printer is not kept";
}

TEST_F(DirectProgramTest, FailuresAreSaidOnStandardError)
{
    const QString file = m_files.write(QStringLiteral("a.prn"), 1000, 'a');
    const QString regular = m_files.write(QStringLiteral("keep.txt"), QByteArray("precious"));
    const QString refused =
        QStringLiteral("socket://127.0.0.1:%1").arg(LoopbackSink::refusedPort());
    struct Case
    {
        QStringList words;
        QString said;
    };
    const Case cases[] = {
        {{"-pt", file, "dock", "direct", refused},
         "The print job could not be completed. The printer " + refused +
             " could not be reached: Connection refused"},
        {{"-pt", file, "keep", "direct", regular},
         "Could not start print job. " + regular +
             " is not a character device: nothing is written to it."},
        {{"-pt", file, "nosuch", "direct"},
         "Could not start print job. There is no direct printer named \"nosuch\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        ProgramRun run(kNowhere, QStringLiteral("offscreen"));
        ASSERT_TRUE(run.Start(c.words));
        ASSERT_TRUE(run.WaitForEnd(30000));
        EXPECT_EQ(run.ExitCode(), 1);
        const QString said = run.StandardError();
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
    }
    QFile kept(regular);
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), "precious");
}

// A printer that takes nothing holds -pt until a polite end, which it answers at once: the
// connection or device is closed, the IPP request dropped (so no job is made of it).
TEST_F(DirectProgramTest, APoliteEndWhileThePrinterTakesNothing)
{
    const QString file = m_files.write(QStringLiteral("big.prn"), 64 << 20, 'b');
    LoopbackSink stalled;
    stalled.setStalled(true);
    PseudoTerminal unread;
    ASSERT_TRUE(unread.Ready());
    struct Case
    {
        QString uri;
        int signal;
    };
    const Case cases[] = {
        {QStringLiteral("socket://127.0.0.1:%1").arg(stalled.port()), SIGTERM},
        {unread.SlavePath(), SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri.toStdString());
        ProgramRun run(kNowhere, QStringLiteral("offscreen"));
        ASSERT_TRUE(run.Start({"-pt", file, "x", "direct", c.uri}));
        // The printer is open: connected, or the device among the program's files.
        ASSERT_TRUE(WaitUntil(
            [&] {
                return c.uri.startsWith('/') ? HasOpen(run, c.uri) : stalled.openConnections() > 0;
            },
            10000));
        run.Signal(c.signal);
        ASSERT_TRUE(run.WaitForEnd(5000)) << "the program did not end after the signal";
        EXPECT_EQ(run.ExitCode(), 128 + c.signal);
        EXPECT_FALSE(run.StandardError().contains("could not")) << "an end is no failure";
        EXPECT_TRUE(run.ProfileLines().contains("File1=" + file)) << "the settings are written";
    }
    EXPECT_TRUE(stalled.waitForJobs(1, 5000)) << "the connection was closed";
}

TEST_F(DirectProgramTest, APoliteEndInTheMiddleOfAnIppJobMakesNoJob)
{
    PrivateCups cups;
    QString error;
    LoopbackSink* sink = StartIppPrinter(cups, &error);
    ASSERT_NE(sink, nullptr) << error.toStdString();
    // Sparse: read at once, sent as fast as cupsd takes it.
    const QString file = m_files.path(QStringLiteral("huge.prn"));
    {
        QFile huge(file);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    ProgramRun run(kNowhere, QStringLiteral("offscreen"));
    ASSERT_TRUE(run.Start({"-pt", file, "office", "direct", cups.queueUri("label")}));
    // Well into the document: the program has read 64 MiB of it.
    ASSERT_TRUE(WaitUntil([&] { return BytesRead(run) > (qint64(64) << 20); }, 30000));
    run.Signal(SIGINT);
    ASSERT_TRUE(run.WaitForEnd(5000)) << "the program did not end after the signal";
    EXPECT_EQ(run.ExitCode(), 130);
    QThread::msleep(500);
    ASSERT_TRUE(cups.waitForIdle(30000));
    for (const auto& job : cups.jobs())
        EXPECT_NE(job.state, "completed");
    EXPECT_FALSE(sink->waitForJobs(1, 500)) << "nothing is printed";
}

} // namespace
