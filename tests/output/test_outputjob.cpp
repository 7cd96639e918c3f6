/*
 * Runs COutputJob end to end through the fixture against a recording spooler. For each kind of
 * input and failure it checks the exact spooler calls, the bytes that reached the printer, the
 * progress positions and labels, the message boxes and the returned OutputResult. A document that
 * is written and ended is expected as kDocumentOpen, one write per block read, then kDocumentEnd,
 * and writes turns block sizes into the expected write entries. FailingFile and ShrunkFile come in
 * through the file factory to make reads fail or lengths overstate. physicalMemory sets the memory
 * the allocation limits are measured against.
 */
#include "job_fixture.h"
#include "support/lock_holder.h"

#include "platform/core/strings.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QStringList kDocumentOpen = {"OpenPrinter raw", "StartDocPrinter 1", "StartPagePrinter"};
const QStringList kDocumentEnd = {"EndPagePrinter", "EndDocPrinter", "ClosePrinter"};

// Sizes here are bytes: with a block size of 10 KB, full blocks show as WritePrinter 10240.
QStringList writes(std::initializer_list<int> sizes)
{
    QStringList calls;
    for (int size : sizes)
        calls << QStringLiteral("WritePrinter %1").arg(size);
    return calls;
}

// Fails the given read of the given file with a system error.
class FailingFile : public CFile
{
public:
    FailingFile(int failOpen, int failRead, int osError = EIO)
        : m_failOpen(failOpen), m_failRead(failRead), m_osError(osError)
    {}
    // Resetting the read count on each Open makes failRead count within one file, while opens keep
    // counting across the entries the job opens through this object.
    bool Open(const QString& name, UINT flags, CFileException* error) override
    {
        ++m_opens;
        m_reads = 0;
        return CFile::Open(name, flags, error);
    }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // Throws from inside Read, so the job meets a system error mid-file, not a short count.
        if (m_opens == m_failOpen && ++m_reads == m_failRead)
            CFileException::ThrowOsError(m_osError);
        return CFile::Read(buffer, count);
    }

private:
    int m_failOpen;
    int m_failRead;
    int m_osError;
    int m_opens = 0;
    int m_reads = 0;
};

} // namespace

TEST_F(OutputJobTest, ThreeFilesGoBlockByBlockIntoOneRawDocument)
{
    list.m_paths = {files.write("a", 25600, 'a'), files.write("b", 25600, 'b'),
                    files.write("c", 25600, 'c')};

    // Block size 10 means 10 KB: each 25,600-byte file goes as 10,240 + 10,240 + 5,120.
    const OutputResult result = run(10);

    EXPECT_EQ(spooler.calls,
              kDocumentOpen + writes({10240, 10240, 5120, 10240, 10240, 5120, 10240, 10240, 5120}) +
                  kDocumentEnd);
    EXPECT_EQ(spooler.data, TempFiles::pattern(25600, 'a') + TempFiles::pattern(25600, 'b') +
                                TempFiles::pattern(25600, 'c'));
    EXPECT_EQ(spooler.docInfo.pDocName, "Rawcast");
    EXPECT_EQ(spooler.docInfo.pOutputFile, "FILE");
    EXPECT_EQ(spooler.docInfo.pDatatype, "RAW");
    // Each position is the file's own percent times its place in the list over the count: file 1
    // of 3 at 40% gives 13, file 2 at 40% gives 26, and file 3 at 100% gives 100. A last 0 and an
    // empty label clear the bar.
    EXPECT_EQ(progress.positions, QList<int>({0, 13, 26, 33, 26, 53, 66, 40, 80, 100, 0}));
    EXPECT_EQ(progress.labels, QStringList({"0%", "13%", "26%", "33%", "26%", "53%", "66%", "40%",
                                            "80%", "100%", ""}));
    EXPECT_EQ(progress.range, 100);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(result.SentWhole());
    EXPECT_EQ(spooler.openHandles, 0);
    EXPECT_EQ(GlobalFlags(selection.devMode()), 0u) << "the device-mode record stays unlocked";
}

TEST_F(OutputJobTest, TwoLargerFilesClimbToHalfThenToFull)
{
    list.m_paths = {files.write("a", 102400), files.write("b", 102400)};
    run(10);
    // With two files the first climbs through each tenth halved, 5 to 50, and the second through
    // 10 to 100.
    QList<int> expected = {0};
    for (int p = 10; p <= 100; p += 10)
        expected << p / 2;
    for (int p = 10; p <= 100; p += 10)
        expected << p;
    expected << 0;
    EXPECT_EQ(progress.positions, expected);
}

TEST_F(OutputJobTest, EmptyListTouchesNothing)
{
    run(10);
    EXPECT_TRUE(spooler.calls.isEmpty());
    EXPECT_TRUE(progress.positions.isEmpty());
    EXPECT_TRUE(progress.labels.isEmpty());
    EXPECT_EQ(selection.queries, 0);
}

TEST_F(OutputJobTest, MissingEntryKeepsItsPlaceInTheProgress)
{
    list.m_paths = {files.write("a", 25600, 'a'), files.path("missing"),
                    files.write("c", 25600, 'c')};
    const OutputResult result = run(10);
    EXPECT_EQ(spooler.data, TempFiles::pattern(25600, 'a') + TempFiles::pattern(25600, 'c'));
    // The missing entry adds no positions, and the third file is still scaled by its place, 3 of
    // 3, so it runs 40, 80, 100.
    EXPECT_EQ(progress.positions, QList<int>({0, 13, 26, 33, 40, 80, 100, 0}));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(result.skipped, 1);
    EXPECT_FALSE(result.SentWhole());
}

TEST_F(OutputJobTest, AFileThatAnotherProgramIsWritingIsPassedOverWithoutAMessage)
{
    list.m_paths = {files.write("a", 300, 'a'), files.write("half-written", 300, 'h'),
                    files.write("c", 300, 'c')};
    // The writer's lock is held for the whole run, so the job's open meets it.
    const LockHolder writer(QFile::encodeName(list.m_paths[1]), LockKind::FcntlWrite);
    ASSERT_TRUE(writer.IsHeld());
    const OutputResult result = run(10);
    EXPECT_EQ(spooler.data, TempFiles::pattern(300, 'a') + TempFiles::pattern(300, 'c'));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(result.skipped, 1);
}

TEST_F(OutputJobTest, EntriesThatAreMissingEmptyOrNotRegularFilesStillMakeOneEmptyDocument)
{
    const QString fifo = files.path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Missing, empty, fifo, folder and empty path: none gives a byte, yet the document still opens
    // and ends without a write, and the bar goes only to 0 and back.
    list.m_paths = {files.path("missing"), files.write("empty", 0), fifo, files.path(""), ""};
    run(10);
    EXPECT_EQ(spooler.calls, kDocumentOpen + kDocumentEnd);
    EXPECT_EQ(progress.positions, QList<int>({0, 0}));
    EXPECT_EQ(progress.labels, QStringList({"0%", ""}));
}

TEST_F(OutputJobTest, OneByteFileAndExactMultipleOfTheBlock)
{
    list.m_paths = {files.write("one", 1), files.write("two-blocks", 20480)};
    run(10);
    EXPECT_EQ(spooler.calls, kDocumentOpen + writes({1, 10240, 10240}) + kDocumentEnd);
    // The one-byte file is 100% of entry 1 of 2, so 50; the second file's first block is 50% of
    // entry 2 of 2, again 50.
    EXPECT_EQ(progress.positions, QList<int>({0, 50, 50, 100, 0}));
}

TEST_F(OutputJobTest, ReadErrorInTheSecondFileIsReportedOnceAndTheDocumentEndsNormally)
{
    list.m_paths = {files.write("a", 25600, 'a'), files.write("b", 25600, 'b'),
                    files.write("c", 25600, 'c')};
    // With (2, 2) the first block of file b is read and written, its second read fails, and file c
    // is never opened.
    fileFactory = [] { return std::make_unique<FailingFile>(2, 2); };
    int positionAtBox = -1;
    QStringList callsAtBox;
    AfxSetMessageBoxHandler([&](const QString& caption, const QString& text, UINT type) {
        boxes.boxes.push_back({caption, text, type});
        // The handler samples the bar and the spooler calls at the moment the box is shown.
        positionAtBox = progress.pos;
        callsAtBox = spooler.calls;
        return IDOK;
    });

    const OutputResult result = run(10);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    // ThrowOsError carries no name, so the text says unnamed file even though the path is known.
    EXPECT_EQ(boxes.boxes[0].text, "A hardware I/O error was reported while accessing an "
                                   "unnamed file.\n\nInput/output error");
    EXPECT_EQ(boxes.boxes[0].caption, "Rawcast");
    EXPECT_EQ(boxes.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(positionAtBox, 26) << "bar keeps its last value while the box is up";
    EXPECT_EQ(callsAtBox, kDocumentOpen + writes({10240, 10240, 5120, 10240}))
        << "the document is still open while the box is up";
    EXPECT_EQ(spooler.calls, kDocumentOpen + writes({10240, 10240, 5120, 10240}) + kDocumentEnd);
    EXPECT_EQ(spooler.data,
              TempFiles::pattern(25600, 'a') + TempFiles::pattern(25600, 'b').left(10240));
    // After the box the bar and the label are cleared as on any ending.
    EXPECT_EQ(progress.pos, 0);
    EXPECT_EQ(progress.label, "");
    EXPECT_TRUE(result.failed);
}

TEST_F(OutputJobTest, AReadErrorIsReportedByItsTrueCause)
{
    struct Case
    {
        int osError;
        const char* text;
    };
    const Case cases[] = {
        {EIO, "A hardware I/O error was reported while accessing an unnamed file.\n\n"
              "Input/output error"},
        // Not a path: the file opened fine.
        {EINVAL, "An unknown error occurred while accessing an unnamed file.\n\n"
                 "Invalid argument"},
    };
    list.m_paths = {files.write("a", 100)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osError);
        // The box log is cleared per case, so each case checks only the box its own run raised.
        boxes.boxes.clear();
        fileFactory = [&] { return std::make_unique<FailingFile>(1, 1, c.osError); };
        run(10);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.text);
    }
}

TEST_F(OutputJobTest, NoPrinterOrAPrinterThatDoesNotOpenEndsQuietly)
{
    list.m_paths = {files.write("a", 100)};
    {
        const ScopedSpooler scope(spooler);
        COutputJob job(
            list, 10, [](PRINTDLG&) { return false; }, progress);
        const OutputResult result = job.Run();
        EXPECT_FALSE(result.printerOpened);
        EXPECT_TRUE(result.noPrinter) << "the status bar says so";
        EXPECT_TRUE(spooler.calls.isEmpty());
    }
    // With only other installed, opening raw fails with the spooler's cause, and no box is shown.
    spooler.printers = {"other"};
    spooler.failure.cause = QStringLiteral("The printer or class does not exist.");
    const OutputResult result = run(10);
    EXPECT_FALSE(result.noPrinter);
    EXPECT_EQ(result.notOpened, spooler.failure.cause) << "for the status bar and -p";
    EXPECT_EQ(spooler.calls, QStringList({"OpenPrinter raw"}));
    EXPECT_TRUE(boxes.boxes.empty());
    // Both runs show 0% and clear it, even though neither wrote a byte.
    EXPECT_EQ(progress.labels, QStringList({"0%", "", "0%", ""}));
    EXPECT_EQ(progress.positions, QList<int>({0, 0, 0, 0}));
}

// What the status bar and the print switches tell: the job, the files read whole, and
// every entry passed over with its cause, in list order.
TEST_F(OutputJobTest, TheResultNamesTheJobAndEveryPassedOverEntryWithItsCause)
{
    const QString missing = files.path("missing.prn");
    const QString folder = files.path("");
    list.m_paths = {files.write("a", 100), missing, folder, files.write("b", 0)};
    OutputResult result = run(10);
    EXPECT_EQ(result.printerName, "raw");
    EXPECT_EQ(result.jobId, 42u);
    EXPECT_EQ(result.entries, 4);
    // The empty file counts as sent, since it was read whole; the missing path and the folder are
    // the two skipped.
    EXPECT_EQ(result.filesSent, 2);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(result.bytesWritten, 100u);
    ASSERT_EQ(result.passedOver.size(), 2u);
    EXPECT_EQ(result.passedOver[0].path, missing);
    EXPECT_EQ(result.passedOver[0].cause, "No such file or directory");
    EXPECT_EQ(result.passedOver[1].path, folder);
    EXPECT_EQ(result.passedOver[1].cause, "Is a directory");
    EXPECT_TRUE(boxes.boxes.empty()) << "passed over in silence";

    // A document without a byte prints nothing: there is no job to follow.
    list.m_paths = {missing};
    // Assignment replaces the first run's result, so passedOver now holds only the one entry.
    result = run(10);
    EXPECT_TRUE(result.printerOpened);
    EXPECT_EQ(result.jobId, 0u);
    EXPECT_EQ(result.passedOver.size(), 1u);
}

TEST_F(OutputJobTest, AFailedStartSendsNothing)
{
    list.m_paths = {files.write("a", 100)};
    spooler.failStartDoc = true;
    run(10);
    // A failed StartDocPrinter goes straight to ClosePrinter: no page, no write and no
    // EndDocPrinter.
    EXPECT_EQ(spooler.calls, QStringList({"OpenPrinter raw", "StartDocPrinter 1", "ClosePrinter"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Could not start print job.");

    // The spooler's cause comes after a blank line, and the status bar keeps the text.
    spooler.failure.cause = QStringLiteral("Destination \"raw\" is not accepting jobs.");
    const OutputResult result = run(10);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    const QString said =
        QStringLiteral("Could not start print job.\n\nDestination \"raw\" is not accepting jobs.");
    EXPECT_EQ(boxes.boxes[1].text, said);
    EXPECT_EQ(result.failure, said);
}

TEST_F(OutputJobTest, SpoolerFailuresWithdrawTheJobBeforeTheOneMessage)
{
    // Every failure here ends with AbortPrinter then ClosePrinter in place of the normal ending.
    const QStringList kWithdrawn = {"AbortPrinter", "ClosePrinter"};
    struct Case
    {
        const char* what;
        int failWriteAt;
        bool shortWrite;
        bool failEndDoc;
        QStringList calls;
    };
    const Case cases[] = {
        {"failed write", 1, false, false, kDocumentOpen + writes({10240, 10240}) + kWithdrawn},
        {"short write", 1, true, false, kDocumentOpen + writes({10240, 10240}) + kWithdrawn},
        {"failed end of the document", -1, false, true,
         kDocumentOpen + writes({10240, 10240, 5120, 10240, 10240, 5120}) +
             QStringList{"EndPagePrinter", "EndDocPrinter"} + kWithdrawn},
    };
    list.m_paths = {files.write("a", 25600), files.write("b", 25600)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSpooler failing;
        failing.failWriteAt = c.failWriteAt;
        failing.shortWriteAt = c.shortWrite;
        failing.failEndDoc = c.failEndDoc;
        failing.failure.cause = QStringLiteral("Request Entity Too Large");
        QStringList callsAtBox;
        boxes.boxes.clear();
        AfxSetMessageBoxHandler([&](const QString& caption, const QString& text, UINT type) {
            boxes.boxes.push_back({caption, text, type});
            callsAtBox = failing.calls;
            return IDOK;
        });
        // failing is installed for this iteration only, so each case has its own call log and
        // handle count.
        const ScopedSpooler scope(failing);
        COutputJob job(list, 10, selection.query(), progress);
        const OutputResult result = job.Run();
        EXPECT_EQ(failing.calls, c.calls);
        EXPECT_EQ(callsAtBox, c.calls) << "withdrawn before the message is shown";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text,
                  "The print job could not be completed.\n\nRequest Entity Too Large");
        EXPECT_FALSE(result.SentWhole());
        EXPECT_EQ(failing.openHandles, 0);
    }
}

TEST_F(OutputJobTest, BlockSizeZeroIsRefusedBeforeAnyPrinterIsOpened)
{
    list.m_paths = {files.write("a", 100)};
    // The zero check comes before the query, the progress and the allocation: there is no query,
    // no spooler call and no progress, only the box.
    run(0);
    EXPECT_TRUE(spooler.calls.isEmpty());
    EXPECT_EQ(selection.queries, 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Please enter a positive integer.");
    EXPECT_TRUE(progress.positions.isEmpty());
}

TEST_F(OutputJobTest, ABufferThatCannotBeAllocatedIsOutOfMemory)
{
    list.m_paths = {files.write("a", 100)};
    // 4294967295 KB is four tebibytes, more than this machine's memory and swap.
    run(4294967295u);
    EXPECT_TRUE(spooler.calls.isEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Out of memory.");
    // Unlike block size zero, this reaches the progress: 0% is shown and cleared before the
    // allocation fails.
    EXPECT_EQ(progress.labels, QStringList({"0%", ""}));
}

TEST_F(OutputJobTest, ABlockOfMoreThanHalfThePhysicalMemoryIsOutOfMemory)
{
    list.m_paths = {files.write("a", 5000, 'q')};
    struct Case
    {
        DWORD blockSize;
        bool refused;
    };
    // 64 MiB of physical memory puts the limit at half, 33,554,432 bytes, which is 32,768 KB: that
    // size runs, and one KB more is refused before anything opens.
    physicalMemory = 64 << 20;
    for (const Case c : {Case{32768, false}, Case{32769, true}}) {
        SCOPED_TRACE(c.blockSize);
        spooler.calls.clear();
        boxes.boxes.clear();
        run(c.blockSize);
        if (c.refused) {
            EXPECT_TRUE(spooler.calls.isEmpty()) << "nothing is opened";
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, "Out of memory.");
        } else {
            EXPECT_EQ(spooler.calls, kDocumentOpen + writes({5000}) + kDocumentEnd);
            EXPECT_TRUE(boxes.boxes.empty());
        }
    }
}

TEST_F(OutputJobTest, BlockSizesPastThirtyTwoBitsDoNotWrap)
{
    // 4,194,304 KB is 4 GiB: in 32 bits it would be a buffer of 0 bytes. The buffer is
    // reserved, not touched, so this runs on an ordinary machine of any size.
    list.m_paths = {files.write("a", 5000, 'q')};
    // A tebibyte of physical memory makes the half-memory limit 2^39 bytes, so the 4 GiB block
    // passes it.
    physicalMemory = std::uint64_t(1) << 40;
    run(4194304u);
    EXPECT_EQ(spooler.calls, kDocumentOpen + writes({5000}) + kDocumentEnd);
    EXPECT_EQ(spooler.data, TempFiles::pattern(5000, 'q'));
}

TEST_F(OutputJobTest, FailureTextsComeInJapaneseWithJapaneseResources)
{
    AfxSetResourceLanguage(ResourceLanguage::Japanese);
    list.m_paths = {files.write("a", 25600), files.write("b", 25600)};
    fileFactory = [] { return std::make_unique<FailingFile>(1, 1); };
    run(10);
    // The second run keeps the boxes recorded by the first; fileFactory is cleared so its reads
    // succeed and only the start fails.
    spooler.failStartDoc = true;
    fileFactory = nullptr;
    run(10);
    // English is restored before the asserts, so a failing ASSERT cannot leave later tests in
    // Japanese.
    AfxSetResourceLanguage(ResourceLanguage::English);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // The system's own words for the cause stay as the system gives them.
    EXPECT_EQ(boxes.boxes[0].text,
              "無題のﾌｧｲﾙ へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。\n\nInput/output error");
    EXPECT_EQ(boxes.boxes[1].text, "印刷を開始できませんでした。");
    EXPECT_EQ(boxes.boxes[0].caption, "Rawcast");
}

TEST_F(OutputJobTest, SparseFileOverFourGibibytesIsSentWholeAndRunsToFullPercent)
{
    const QString big = files.path("big");
    // 2^32 + 12,345 bytes, made sparse by ftruncate, with only the last three bytes written.
    const std::uint64_t length = (std::uint64_t(1) << 32) + 12345;
    {
        const int fd = ::open(QFile::encodeName(big).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(length)), 0);
        ASSERT_EQ(::pwrite(fd, "END", 3, off_t(length - 3)), 3);
        ::close(fd);
    }
    list.m_paths = {big};
    // keepData off avoids holding four gibibytes; totalBytes and writes still count what arrived.
    spooler.keepData = false;
    const OutputResult result = run(65536);
    EXPECT_EQ(spooler.totalBytes, length);
    EXPECT_EQ(result.bytesWritten, length);
    // Blocks of 65536 KB are 2^26 bytes: 64 full blocks make 2^32, and the 65th carries the
    // remaining 12,345.
    EXPECT_EQ(spooler.writes.size(), 65u);
    EXPECT_EQ(spooler.writes.back(), std::size_t(length % (65536u << 10)));
    ASSERT_GE(progress.positions.size(), 3);
    EXPECT_EQ(progress.positions[progress.positions.size() - 2], 100);
    // The first and last positions are the opening 0 and the clearing 0, so only the climb between
    // them must be in order.
    EXPECT_TRUE(std::is_sorted(progress.positions.begin() + 1, progress.positions.end() - 1));
}

TEST_F(OutputJobTest, AFileThatShrankAfterItsLengthWasTakenEndsWithoutHanging)
{
    struct ShrunkFile : CFile
    {
        // Reports 100,000 bytes more than the file holds, as if the file shrank after its length
        // was taken.
        std::uint64_t GetLength() const override { return CFile::GetLength() + 100000; }
    };
    list.m_paths = {files.write("a", 15000, 'a'), files.write("b", 100, 'b')};
    fileFactory = [] { return std::make_unique<ShrunkFile>(); };
    run(10);
    // File a ends at its real 15,000 bytes, 10,240 + 4,760; the job then moves on to b instead of
    // waiting for bytes that will not come.
    EXPECT_EQ(spooler.calls, kDocumentOpen + writes({10240, 4760, 100}) + kDocumentEnd);
    EXPECT_EQ(spooler.data, TempFiles::pattern(15000, 'a') + TempFiles::pattern(100, 'b'));
}
