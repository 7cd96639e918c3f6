// The output job sending to direct printers through the direct spooler: loopback sinks
// that stand in for AppSocket printers (well-behaved, stalling, resetting, talking back,
// absent) and a pseudo-terminal as the character device. The job itself is the one the
// program runs; only the waits are shortened.
#include "../output/job_fixture.h"
#include "direct_test.h"

#include "loopback_sink.h"
#include "platform/core/direct_spooler.h"
#include "platform/core/strings.h"
#include "sha256.h"

#include <QFile>
#include <cerrno>

namespace {

const QString kIncomplete = QStringLiteral("The print job could not be completed.\n\n");

DirectWaits ShortWaits()
{
    DirectWaits waits;
    waits.stall = std::chrono::seconds(1);
    waits.close = std::chrono::seconds(1);
    return waits;
}

class DirectOutputTest : public ::testing::Test
{
protected:
    DirectOutputTest() { AfxSetResourceLanguage(ResourceLanguage::English); }

    OutputResult Send(const QString& uri, DWORD blockSize = 10)
    {
        PrinterSelection selection(uri);
        const ScopedSpooler scope(spooler);
        COutputJob job(list, blockSize, selection.query(), progress);
        return job.Run();
    }
    QString SocketUri(quint16 port) const
    {
        return QStringLiteral("socket://127.0.0.1:%1").arg(port);
    }
    QByteArray Expected() const { return ListBytes(list); }
    QString BoxText() const { return boxes.boxes.empty() ? QString() : boxes.boxes[0].text; }

    TempFiles files;
    CPathList list;
    ProgressRecorder progress;
    MessageBoxRecorder boxes;
    CDirectSpooler spooler{ShortWaits()};
};

// A whole list over a socket: one connection, the files back to back in list order,
// a passed-over entry keeping its place, the bar after every block.
TEST_F(DirectOutputTest, FilesArriveWholeAndInOrderAsOneConnection)
{
    LoopbackSink sink;
    list.m_paths = {files.write("a.prn", 25600, 'a'), files.path("missing.prn"),
                    files.write("b.prn", 25600, 'b'), files.write("c.prn", 25600, 'c')};
    const OutputResult result = Send(SocketUri(sink.port()));
    ASSERT_TRUE(sink.waitForJobs(1, 10000));

    EXPECT_TRUE(result.printerOpened);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_TRUE(boxes.boxes.empty()) << BoxText().toStdString();
    const auto jobs = sink.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].size, 3 * 25600);
    EXPECT_EQ(jobs[0].sha256, Sha256::of(Expected()));
    EXPECT_EQ(progress.positions, (QList<int>{0, 10, 20, 25, 30, 60, 75, 40, 80, 100, 0}));
    // A socket tells nothing more: the job is done once the printer took the last byte.
    JobStatus status;
    ASSERT_TRUE(spooler.GetJob(result.printerName, result.jobId, status));
    EXPECT_EQ(status.state, JobState::Completed);
    EXPECT_EQ(status.jobId, result.jobId);
}

// A list whose entries are all missing sends nothing: the printer is never connected.
TEST_F(DirectOutputTest, AnEmptyDocumentNeverConnects)
{
    LoopbackSink sink;
    list.m_paths = {files.path("missing.prn")};
    const OutputResult result = Send(SocketUri(sink.port()));
    EXPECT_TRUE(result.printerOpened);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(sink.openConnections(), 0);
    EXPECT_TRUE(sink.jobs().empty());
}

// A printer that says things back while it reads (status bytes) must not stall the send:
// this one says 16 MiB before it reads a byte.
TEST_F(DirectOutputTest, WhatThePrinterSaysIsReadAndDropped)
{
    LoopbackSink sink;
    sink.setTalkBack(QByteArray(16 << 20, '\x13'));
    list.m_paths = {files.write("a.prn", 3 << 20, 'a'), files.write("b.prn", 100, 'b')};
    const OutputResult result = Send(SocketUri(sink.port()), 64);
    ASSERT_TRUE(sink.waitForJobs(1, 10000));
    EXPECT_FALSE(result.failed) << BoxText().toStdString();
    EXPECT_EQ(sink.jobs()[0].sha256, Sha256::of(Expected()));
}

// Each failure ends the job with the one box and its cause; the job is withdrawn.
TEST_F(DirectOutputTest, PrintersThatFailTheJob)
{
    struct Case
    {
        const char* what;
        std::function<void(LoopbackSink&)> setUp;
        bool refused;
        const char* cause;
    };
    const Case cases[] = {
        {"refused", nullptr, true, "could not be reached: Connection refused"},
        {"stalls", [](LoopbackSink& s) { s.setStalled(true); }, false,
         "took no data for 1 seconds."},
        {"resets mid-job", [](LoopbackSink& s) { s.setResetAfter(256 * 1024); }, false,
         "failed: Connection reset by peer"},
    };
    list.m_paths = {files.write("big.prn", 64 << 20, 'z')};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.boxes.clear();
        LoopbackSink sink;
        if (c.setUp)
            c.setUp(sink);
        const quint16 port = c.refused ? LoopbackSink::refusedPort() : sink.port();
        const OutputResult result = Send(SocketUri(port), 64);
        EXPECT_TRUE(result.failed);
        EXPECT_FALSE(result.SentWhole());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(BoxText().startsWith(kIncomplete)) << BoxText().toStdString();
        EXPECT_TRUE(BoxText().contains(SocketUri(port))) << BoxText().toStdString();
        EXPECT_TRUE(BoxText().endsWith(QString::fromUtf8(c.cause))) << BoxText().toStdString();
        JobStatus status;
        ASSERT_TRUE(spooler.GetJob(result.printerName, result.jobId, status));
        EXPECT_EQ(status.state, JobState::Canceled);
        EXPECT_EQ(progress.pos, 0);
    }
}

// What the job writes to a pseudo-terminal's slave arrives at the master unchanged, although
// the terminal's output processing would make LF into CR LF; the settings come back after.
TEST_F(DirectOutputTest, ACharacterDeviceTakesTheBytesUnchanged)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ready());
    terminal.StartReading();
    QByteArray lines;
    for (int i = 0; i < 20000; ++i)
        lines += "^XA^FO50,50^FDline " + QByteArray::number(i) + "^FS^XZ\n";
    list.m_paths = {files.write("a.zpl", lines), files.write("b.bin", 70000, 'b')};
    for (const QString& uri : {terminal.SlavePath(), "file:" + terminal.SlavePath()}) {
        SCOPED_TRACE(uri.toStdString());
        const OutputResult result = Send(uri, 4);
        EXPECT_FALSE(result.failed) << BoxText().toStdString();
        const QByteArray received =
            terminal.WaitFor(Expected().size() * (uri.startsWith('/') ? 1 : 2));
        EXPECT_EQ(Sha256::of(received.right(Expected().size())), Sha256::of(Expected()));
        EXPECT_EQ(received.size() % Expected().size(), 0);
        EXPECT_TRUE(terminal.OutputFlags() & OPOST) << "the terminal's settings come back";
    }
}

TEST_F(DirectOutputTest, ADeviceThatTakesNothingOrIsNoDevice)
{
    PseudoTerminal terminal; // nobody reads its master: the device fills up
    ASSERT_TRUE(terminal.Ready());
    const QString regular = files.write("keep.txt", QByteArray("precious"));
    list.m_paths = {files.write("big.prn", 4 << 20, 'q')};
    struct Case
    {
        QString uri;
        QString cause;
    };
    const Case cases[] = {
        {terminal.SlavePath(),
         "The printer " + terminal.SlavePath() + " took no data for 1 seconds."},
        {regular, regular + " is not a character device: nothing is written to it."},
        {files.path("absent-device"), "The printer " + files.path("absent-device") +
                                          " could not be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri.toStdString());
        boxes.boxes.clear();
        const OutputResult result = Send(c.uri, 64);
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(BoxText(), kIncomplete + c.cause);
    }
    QFile kept(regular);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "precious");
    EXPECT_FALSE(QFile::exists(files.path("absent-device"))) << "nothing is created";
}

} // namespace
