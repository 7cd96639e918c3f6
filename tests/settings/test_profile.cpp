// The profile functions on one INI file, the program's keys and the file's name.

#include "profile_fixture.h"

#include "platform/core/profilename.h"
#include "platform/core/recentfilelist.h"
#include "printer/printerselection.h"
#include "settings/settings.h"
#include "support/recording_spooler.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using namespace RawcastSettings;

TEST_F(ProfileTest, DefaultsWhenFileSectionOrKeyIsAbsent)
{
    const QByteArray files[] = {QByteArray(), "[Other]\nBlockSize=3\nPrinter=x\n",
                                "[Default]\nSomething=else\n"};
    for (const QByteArray& text : files) {
        // A null array stands for "no file". It has to come first, because once writeProfile has
        // made the file, the later cases only overwrite it.
        if (!text.isNull())
            writeProfile(text);
        // 10 is the block size used when the stored value is missing; the next cases show a stored
        // value overrides it.
        EXPECT_EQ(ReadBlockSize(app), 10u) << text.constData();
        EXPECT_EQ(
            app.GetProfileString(kPrinter.Section(), kPrinter.Entry(), QStringLiteral("none")),
            QStringLiteral("none"));
        // Loading eight recent-file slots from a profile that lacks them leaves every slot empty
        // and the preview page count at zero.
        app.LoadStdProfileSettings(8);
        EXPECT_EQ(app.m_nNumPreviewPages, 0u);
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE((*app.m_pRecentFileList)[i].isEmpty());
    }
}

TEST_F(ProfileTest, StoredZeroAndEmptyTextAreNotDefaults)
{
    writeProfile("[Default]\nBlockSize=0\nPrinter=\n");
    // A stored 0 and a stored empty text are real values, not signs that the key is missing, so
    // neither falls back to the default.
    EXPECT_EQ(ReadBlockSize(app), 0u);
    EXPECT_EQ(app.GetProfileString(kPrinter.Section(), kPrinter.Entry(), QStringLiteral("none")),
              QString());
}

TEST_F(ProfileTest, FirstExitWritesOnlyTheProgramsKeys)
{
    RecordingSpooler noPrinters; // the printer text the exit step writes is then empty
    const ScopedSpooler scope(noPrinters);
    app.LoadStdProfileSettings(8);
    // Reading then writing the block size stores the default 10, so the file gets a key even
    // though none existed before.
    WriteBlockSize(app, ReadBlockSize(app));
    SavePrinterSelection(app);
    EXPECT_EQ(app.ExitInstance(), 0);
    // The file holds exactly these two keys. Empty recent-file slots and the untouched preview
    // count add nothing at exit.
    EXPECT_EQ(readProfile(), "[Default]\nBlockSize=10\nPrinter=\n");
}

TEST_F(ProfileTest, NothingToWriteCreatesNoFile)
{
    // With nothing set before exit, ExitInstance must not create an empty profile.
    app.LoadStdProfileSettings(8);
    app.ExitInstance();
    EXPECT_FALSE(profileExists());
}

TEST_F(ProfileTest, TextsAndIntegersReadBackAsWritten)
{
    // Each text holds something an INI parser might treat specially, such as outer blanks, '=',
    // ';', quotes, brackets, non-ASCII or emptiness, and each must come back unchanged.
    const QString texts[] = {
        QStringLiteral("drv,dev,port"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("a=b;c#d"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("[not a section]"),
        QStringLiteral("/tmp/日本語 ﾌｧｲﾙ"),
        QString(),
    };
    for (const QString& text : texts) {
        ASSERT_TRUE(app.WriteProfileString(QStringLiteral("S"), QStringLiteral("k"), text));
        EXPECT_EQ(app.GetProfileString(QStringLiteral("S"), QStringLiteral("k"),
                                       QStringLiteral("default")),
                  text);
    }
    // The extremes of int round-trip through the unsigned GetProfileInt, and the smallest one is
    // stored as signed decimal text.
    for (int value : {0, 1, -5, 2147483647, int(0x80000000u)}) {
        ASSERT_TRUE(app.WriteProfileInt(QStringLiteral("S"), QStringLiteral("n"), value));
        EXPECT_EQ(int(app.GetProfileInt(QStringLiteral("S"), QStringLiteral("n"), 99)), value);
    }
    EXPECT_TRUE(readProfile().contains("\nn=-2147483648\n"));
}

// Values are 8-bit text kept as they are: bytes that are no UTF-8 (a Latin-1 port, a
// Shift-JIS path) come back from a read and go back by a write unchanged.
TEST_F(ProfileTest, BytesOfEveryValueSurviveReadAndWriteExactly)
{
    const QByteArray before = "[Default]\nPrinter=cups,q2,port-caf\xe9\n\n"
                              "[Recent File List]\nFile1=/tmp/\xff\xfe.prn\n"
                              "File2=/tmp/\x83\x65\x83\x58\x83\x67.prn\n";
    writeProfile(before);

    const QString printer = app.GetProfileString(kPrinter.Section(), kPrinter.Entry());
    // The byte 0xE9 is not valid UTF-8 here, so it arrives as the character U+DCE9. Writing that
    // string back restores the original byte.
    EXPECT_TRUE(printer.endsWith(QStringLiteral("caf\xdce9")));
    EXPECT_TRUE(app.WriteProfileString(kPrinter.Section(), kPrinter.Entry(), printer));
    app.LoadStdProfileSettings(8);
    app.ExitInstance();
    // Both the printer write and the recent-list rewrite at exit must reproduce the original
    // bytes, so the file comes out identical.
    EXPECT_EQ(readProfile(), before);
}

TEST_F(ProfileTest, LineBreakInATextIsRefusedAndChangesNothing)
{
    writeProfile("[Default]\nPrinter=a,b,c\n");
    // Accepting this value would put a forged [Default] section with BlockSize=0 into the file.
    // Refusing it leaves the file byte for byte as before.
    EXPECT_FALSE(app.WriteProfileString(kPrinter.Section(), kPrinter.Entry(),
                                        QStringLiteral("x\n[Default]\nBlockSize=0")));
    EXPECT_EQ(readProfile(), "[Default]\nPrinter=a,b,c\n");
}

TEST_F(ProfileTest, LongValueArrivesCutTo4095Characters)
{
    // 4096 bytes are stored, and a read returns only the first 4095 of them.
    const QByteArray value(4096, 'v');
    writeProfile("[S]\nk=" + value + "\n");
    const QString read = app.GetProfileString(QStringLiteral("S"), QStringLiteral("k"));
    EXPECT_EQ(read.size(), 4095);
    EXPECT_EQ(read, QString::fromLatin1(value.left(4095)));
}

TEST_F(ProfileTest, EveryCallSeesTheFileAsItIsNow)
{
    // Each call reads the file afresh, so changes made outside the application are seen at once
    // and kept by the next write.
    writeProfile("[Default]\nBlockSize=1\n");
    EXPECT_EQ(ReadBlockSize(app), 1u);
    writeProfile("[Default]\nBlockSize=2\n");
    EXPECT_EQ(ReadBlockSize(app), 2u);
    app.WriteProfileString(kPrinter.Section(), kPrinter.Entry(), QStringLiteral("p"));
    writeProfile(readProfile() + "[X]\ny=1\n");
    WriteBlockSize(app, 3);
    // Printer lands after BlockSize because a new key follows the section's last key, and the
    // externally added [X] section survives the block-size write.
    EXPECT_EQ(readProfile(), "[Default]\nBlockSize=3\nPrinter=p\n[X]\ny=1\n");
}

TEST_F(ProfileTest, WritesKeepOtherSectionsKeysAndComments)
{
    const QByteArray before = "; Rawcast\r\n[Default]\r\nBlockSize=32\r\n; the printer\r\n"
                              "Printer=old\r\nExtra=1\r\n\r\n[Mine]\r\nk = v\r\n";
    writeProfile(before);
    // Only the Printer line may change. The CRLF endings, the comments, Extra and the spaced "k =
    // v" are all left as they stand.
    app.WriteProfileString(kPrinter.Section(), kPrinter.Entry(),
                           QStringLiteral("cups,queue,ipp://host/q"));
    QByteArray expected = before;
    expected.replace("Printer=old", "Printer=cups,queue,ipp://host/q");
    EXPECT_EQ(readProfile(), expected);
}

TEST_F(ProfileTest, NullEntryDeletesTheWholeSection)
{
    writeProfile("[A]\nx=1\n[B]\ny=2\n");
    // A null entry name deletes the section itself, so its key then reads as the default 7.
    EXPECT_TRUE(app.WriteProfileString(QStringLiteral("A"), nullptr, QString()));
    EXPECT_EQ(readProfile(), "[B]\ny=2\n");
    EXPECT_EQ(app.GetProfileInt(QStringLiteral("A"), QStringLiteral("x"), 7), 7u);
}

TEST_F(ProfileTest, RecentFileListSectionIsReplacedAtExit)
{
    QByteArray recent;
    // Ten entries are stored but only eight slots are loaded, so File9 and File10 never reach the
    // list.
    for (int i = 1; i <= 10; ++i)
        recent += "File" + QByteArray::number(i) + "=/old/" + QByteArray::number(i) + "\n";
    writeProfile("; Rawcast settings\n[Default]\nBlockSize=32\n\n[Recent File List]\n" + recent +
                 "Foreign=x\n; note\n[Settings]\nPreviewPages=2\n[Other]\nk=v\n");

    app.LoadStdProfileSettings(8);
    EXPECT_EQ((*app.m_pRecentFileList)[7], QStringLiteral("/old/8"));
    // The new path takes slot one and pushes the others down, so /old/8 falls out.
    app.AddToRecentFileList(QStringLiteral("/new/a"));
    app.ExitInstance();

    // At exit the whole section is deleted, including the unrelated Foreign key but not the
    // comment, and rewritten at the end of the file after one blank line.
    EXPECT_EQ(readProfile(), "; Rawcast settings\n[Default]\nBlockSize=32\n\n; note\n"
                             "[Settings]\nPreviewPages=2\n[Other]\nk=v\n\n"
                             "[Recent File List]\nFile1=/new/a\nFile2=/old/1\nFile3=/old/2\n"
                             "File4=/old/3\nFile5=/old/4\nFile6=/old/5\nFile7=/old/6\n"
                             "File8=/old/7\n");
}

TEST_F(ProfileTest, RecentFileSlotsKeepTheirNumbers)
{
    writeProfile("[Recent File List]\nFile2=/b\nFile5=/e\n");
    app.LoadStdProfileSettings(8);
    app.ExitInstance();
    // Empty slots are skipped, not packed, so File2 and File5 keep their numbers and nothing else
    // is written.
    EXPECT_EQ(readProfile(), "[Recent File List]\nFile2=/b\nFile5=/e\n");
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFileWhole)
{
    const QByteArray before = "[Default]\nBlockSize=7\n; keep me\n";
    writeProfile(before);

    // A file-size limit binds root too: the new file cannot be written out in full.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ turns the oversized write into a failing call instead of a signal that
    // would end the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 bytes is less than the 1000-character value, so the new text cannot fit.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = app.WriteProfileString(kPrinter.Section(), kPrinter.Entry(),
                                                QString(1000, QLatin1Char('x')));
    // Limit and handler are restored right after the call, so later writes in this process are not
    // capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readProfile(), before);
    // Hidden files are listed too, so any partial file left beside the profile would show up here.
    EXPECT_EQ(QDir(dirPath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("rawcast.INI")});
}

TEST_F(ProfileTest, UnwritableLocationFailsSilently)
{
    writeProfile("not a folder");
    // Appending a file name makes the profile's parent folder the regular file written just above,
    // so no write there can succeed.
    app.m_pszProfileName += QStringLiteral("/rawcast.INI"); // parent is a regular file
    EXPECT_FALSE(WriteBlockSize(app, 5));
    EXPECT_EQ(ReadBlockSize(app), 10u);
    // An empty profile name must fail the same way, and reads must then give the default.
    app.m_pszProfileName.clear();
    EXPECT_FALSE(WriteBlockSize(app, 5));
    EXPECT_EQ(ReadBlockSize(app), 10u);
}

// A profile that is a device node, or a link to one, reads as absent and is never
// replaced by a regular file (run as root, that would destroy the node); a link to a
// regular file stays a link, its target rewritten with its mode kept.
TEST_F(ProfileTest, OnlyARegularFileIsReadOrWrittenAndLinksStayLinks)
{
    const QByteArray dir = QFile::encodeName(dirPath());
    const QByteArray device = dir + "/null-device";
    // The test needs root, since mknod of a character device fails otherwise.
    ASSERT_EQ(::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)), 0)
        << "creating a device node needs root";
    const QByteArray regular = dir + "/real.INI";
    {
        QFile file(QFile::decodeName(regular));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Default]\nBlockSize=7\n");
    }
    ASSERT_EQ(::chmod(regular.constData(), 0640), 0);

    const struct
    {
        const char* name;
        QByteArray linkTo; // empty: the profile is the device node itself
        bool usable;
    } cases[] = {
        {"device node", {}, false},
        {"link to a device node", device, false},
        {"link to a regular file", regular, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray profile = dir + "/rawcast.INI";
        ::unlink(profile.constData());
        if (c.linkTo.isEmpty())
            ASSERT_EQ(::mknod(profile.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        else
            ASSERT_EQ(::symlink(c.linkTo.constData(), profile.constData()), 0);

        EXPECT_EQ(ReadBlockSize(app), c.usable ? 7u : 10u);
        EXPECT_EQ(WriteBlockSize(app, 5), c.usable);

        struct stat st
        {};
        // lstat looks at the profile entry itself, so a link must still be a link after the write.
        ASSERT_EQ(::lstat(profile.constData(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), !c.linkTo.isEmpty());
        // stat follows the link. A usable target must stay a regular file with mode 0640 and hold
        // the new value; otherwise the node keeps its device numbers.
        ASSERT_EQ(::stat(profile.constData(), &st), 0);
        if (c.usable) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(ReadBlockSize(app), 5u);
        } else {
            EXPECT_TRUE(S_ISCHR(st.st_mode));
            EXPECT_EQ(st.st_rdev, makedev(1, 3));
        }
        ASSERT_EQ(::stat(device.constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the node the link leads to is still a device";
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dirPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
              (QStringList{"null-device", "rawcast.INI", "real.INI"}));
}

// A large profile is read and edited correctly: every key is found where it stands, a
// write changes only its own line, and the recent-file list is replaced as a whole.
TEST_F(ProfileTest, LargeProfileIsReadAndEditedCorrectly)
{
    QByteArray text = "[Default]\nBlockSize=32\n";
    for (int section = 0; section < 400; ++section) {
        text += "[Junk" + QByteArray::number(section) + "]\n";
        for (int key = 0; key < 500; ++key)
            text += "k" + QByteArray::number(key) + "=[Recent File List] is no header here\n";
    }
    // 8 << 20 is 8388608 bytes of '[' on one line, which a read cuts to 4095 characters.
    text += "[Big]\nvalue=" + QByteArray(8 << 20, '[') + "\n";
    text += "[Recent File List]\nFile1=/a\nFile2=/b\n[Settings]\nPreviewPages=3\n";
    writeProfile(text);

    EXPECT_EQ(ReadBlockSize(app), 32u);
    app.LoadStdProfileSettings(8);
    EXPECT_EQ((*app.m_pRecentFileList)[0], QStringLiteral("/a"));
    EXPECT_EQ((*app.m_pRecentFileList)[1], QStringLiteral("/b"));
    EXPECT_EQ(app.m_nNumPreviewPages, 3u);
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Big"), QStringLiteral("value")).size(), 4095);

    ASSERT_TRUE(WriteBlockSize(app, 64));
    app.AddToRecentFileList(QStringLiteral("/c"));
    app.ExitInstance();
    QByteArray expected = text;
    expected.replace("BlockSize=32", "BlockSize=64");
    // Besides the one changed line, the only difference is the recent-file section, removed where
    // it stood and appended at the end with /c first.
    expected.replace("[Recent File List]\nFile1=/a\nFile2=/b\n", "");
    expected += "\n[Recent File List]\nFile1=/c\nFile2=/a\nFile3=/b\n";
    // EXPECT_TRUE on == is used so that a failure does not print several megabytes of text.
    EXPECT_TRUE(readProfile() == expected) << "the edited text differs";
}

// The name is the executable's file name with its last dot-suffix replaced by ".INI". Dots in
// folder names are ignored, a name without a suffix just gains ".INI", and a name whose only dot
// is the leading one keeps it whole.
TEST(ProfileName, ExecutableBaseNamePlusIni)
{
    const struct
    {
        const char* executable;
        const char* expected;
    } cases[] = {
        {"/usr/bin/rawcast", "rawcast.INI"},
        {"/opt/RAWCAST.EXE", "RAWCAST.INI"},
        {"rawcast", "rawcast.INI"},
        {"./build/rawcast", "rawcast.INI"},
        {"/home/u/.local/bin/rawcast", "rawcast.INI"},
        {"/opt/my.app/rawcast", "rawcast.INI"},
        {"/opt/raw.cast.bin", "raw.cast.INI"},
        {"/opt/.hidden", ".hidden.INI"},
        {"/opt/renamed", "renamed.INI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxProfileBaseName(QString::fromUtf8(c.executable)),
                  QString::fromUtf8(c.expected))
            << c.executable;
}

TEST_F(ProfileTest, ProfileFolderIsXdgConfigHomeElseDotConfigCreatedWhenMissing)
{
    // The subfolders do not exist yet, so finding the name must also create them.
    const QString xdg = dirPath() + QStringLiteral("/xdg/config");
    qputenv("XDG_CONFIG_HOME", xdg.toUtf8());
    EXPECT_EQ(AfxProfileFileName(QStringLiteral("/usr/bin/rawcast")),
              xdg + QStringLiteral("/rawcast.INI"));
    EXPECT_TRUE(QFileInfo(xdg).isDir());

    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", dirPath().toUtf8());
    // An empty or relative XDG_CONFIG_HOME is not used, and the folder becomes $HOME/.config,
    // which is created as well.
    for (const char* unusable : {"", "relative/config"}) {
        qputenv("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(AfxProfileFileName(QStringLiteral("/usr/bin/rawcast")),
                  dirPath() + QStringLiteral("/.config/rawcast.INI"));
    }
    // HOME is restored here, while the fixture's destructor restores XDG_CONFIG_HOME.
    qputenv("HOME", oldHome);
    EXPECT_TRUE(QFileInfo(dirPath() + QStringLiteral("/.config")).isDir());
}

} // namespace
