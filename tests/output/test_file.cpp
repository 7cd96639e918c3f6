/*
 * Checks CFile against the system's kinds of file and its locks. It covers which paths open for
 * reading, with what CFileException cause and text, and that a name is opened as raw bytes. It
 * shows how another process's write lock refuses an open and how an open file holds writers off.
 * It also covers how Read returns short and zero counts at the end, and how CFileException turns a
 * cause, an errno and an optional name into a message or a box.
 */
#include "platform/core/file.h"
#include "support/lock_holder.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(File, OnlyRegularFilesOpenAndNothingBlocks)
{
    TempFiles files;
    const QString regular = files.write("regular", 3);
    const QString fifo = files.path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = files.path("sock");
    // Binding the Unix-domain socket leaves a socket file at socketPath for the open case below;
    // the strncpy bound keeps the last byte of the zeroed sun_path as its terminator.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, QFile::encodeName(socketPath).constData(),
                 sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    struct Case
    {
        QString path;
        bool opens;
        int cause;
        const char* said; // GetCause, as the print switches name a passed-over entry
    };
    // files.path("") names the temporary folder itself; open() on a socket file fails with ENXIO,
    // which maps to fileNotFound; /dev/null is a character device and is refused like the fifo.
    const Case cases[] = {
        {regular, true, CFileException::none, ""},
        {files.path(""), false, CFileException::accessDenied, "Is a directory"}, // the folder
        {fifo, false, CFileException::accessDenied, "not a regular file"},
        {socketPath, false, CFileException::fileNotFound, // sockets refuse open()
         "No such device or address"},
        {"/dev/null", false, CFileException::accessDenied, "not a regular file"},
        {files.path("missing"), false, CFileException::fileNotFound, "No such file or directory"},
        {"", false, CFileException::fileNotFound, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CFile file;
        CFileException error;
        // Both the return value and IsOpen are checked, so a failed open must leave the object
        // closed.
        EXPECT_EQ(file.Open(c.path, CFile::modeRead, &error), c.opens);
        EXPECT_EQ(file.IsOpen(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(error.m_cause, c.cause);
            EXPECT_EQ(error.GetCause().toStdString(), c.said);
        }
    }
    ::close(sock);
}

// A name is bytes: one that is not UTF-8 opens the file it names.
TEST(File, ANameThatIsNoUtf8OpensItsFile)
{
    TempFiles files;
    const ByteNamedFile named(files.path(""), "\xff\xfe.prn", "raw");
    CFile file;
    ASSERT_TRUE(file.Open(named.path(), CFile::modeRead));
    QByteArray buffer(8, '\0');
    // Eight bytes are asked for but the file holds three, so Read returns the short count rather
    // than failing.
    EXPECT_EQ(file.Read(buffer.data(), 8), 3u);
    EXPECT_EQ(buffer.left(3), "raw");
}

// Linux has no share modes: a program that writes a file takes an advisory write lock.
// A file under another process's write lock counts as held open by it and does not
// open; other readers' shared locks stop nobody.
TEST(File, AFileUnderAnotherProcesssWriteLockDoesNotOpen)
{
    TempFiles files;
    const QString path = files.write("locked.prn", 100);
    const struct
    {
        LockKind kind;
        bool opens;
    } cases[] = {
        {LockKind::FlockExclusive, false},
        {LockKind::FcntlWrite, false},
        {LockKind::FlockShared, true},
        {LockKind::FcntlRead, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LockName(c.kind));
        // The holder lives for one iteration only, so each case starts with the file unlocked.
        const LockHolder holder(QFile::encodeName(path), c.kind);
        ASSERT_TRUE(holder.IsHeld());
        CFile file;
        CFileException error;
        EXPECT_EQ(file.Open(path, CFile::modeRead, &error), c.opens);
        if (!c.opens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            EXPECT_EQ(error.GetCause(), "another program is writing it");
        }
    }
}

// While a file is open for the job, a cooperating writer waits: neither kind of write
// lock is granted to another process until the file is closed.
TEST(File, AnOpenFileKeepsWritersWaitingUntilItIsClosed)
{
    TempFiles files;
    const QString path = files.write("read.prn", 100);
    const QByteArray bytes = QFile::encodeName(path);
    const LockKind writers[] = {LockKind::FlockExclusive, LockKind::FcntlWrite};
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    for (const LockKind kind : writers)
        EXPECT_FALSE(AnotherProcessCanLock(bytes, kind)) << LockName(kind);
    // Readers' locks of both kinds are still granted while the file is open, so the job's open
    // holds off writers only.
    for (const LockKind kind : {LockKind::FlockShared, LockKind::FcntlRead})
        EXPECT_TRUE(AnotherProcessCanLock(bytes, kind)) << LockName(kind);
    // After Close the same writer locks succeed, showing nothing was left held on the file.
    file.Close();
    for (const LockKind kind : writers)
        EXPECT_TRUE(AnotherProcessCanLock(bytes, kind)) << LockName(kind);
}

TEST(File, ReadsLengthAndBytes)
{
    TempFiles files;
    CFile file;
    ASSERT_TRUE(file.Open(files.write("f", 5000, 'x'), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 5000u);
    QByteArray buffer(8192, '\0');
    // A zero-byte read returns 0 without reaching the end; then come 4096, then 5000 - 4096 = 904,
    // then 0 at end of file.
    EXPECT_EQ(file.Read(buffer.data(), 0), 0u);
    EXPECT_EQ(file.Read(buffer.data(), 4096), 4096u);
    EXPECT_EQ(file.Read(buffer.data() + 4096, 4096), 904u);
    EXPECT_EQ(file.Read(buffer.data(), 4096), 0u);
    EXPECT_EQ(buffer.left(5000), TempFiles::pattern(5000, 'x'));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(FileException, MessagesByCauseNameTheFileOrAnUnnamedFile)
{
    QString message;
    // With a path the message starts with that path; the ENOSPC case below has none and says an
    // unnamed file. Either way the errno's own text follows a blank line.
    ASSERT_TRUE(CFileException(CFileException::OsErrorToException(ENOENT), ENOENT, "/x/y")
                    .GetErrorMessage(message));
    EXPECT_EQ(message, "/x/y was not found.\n\nNo such file or directory");
    ASSERT_TRUE(CFileException(CFileException::OsErrorToException(ENOSPC), ENOSPC)
                    .GetErrorMessage(message));
    EXPECT_EQ(message, "Disk full while accessing an unnamed file.\n\nNo space left on device");
    EXPECT_EQ(CFileException::OsErrorToException(EACCES), CFileException::accessDenied);
    EXPECT_EQ(CFileException::OsErrorToException(EIO), CFileException::hardIO);
    EXPECT_EQ(CFileException::OsErrorToException(EMFILE), CFileException::tooManyOpenFiles);
    // A cause of none has no message, so GetErrorMessage returns false; ReportError still shows
    // one box with the fallback text.
    EXPECT_FALSE(CFileException(CFileException::none).GetErrorMessage(message));

    MessageBoxRecorder boxes;
    CFileException(CFileException::none).ReportError();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No error message is available.");
}
