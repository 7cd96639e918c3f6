// The recent-file list: its order and its menu texts.

#include "platform/core/recentfilelist.h"

#include "support/qt_print.h"
#include <gtest/gtest.h>

namespace {

// Every slot is listed, so empty slots appear as empty strings and show where the list ends.
QStringList entries(const CRecentFileList& list)
{
    QStringList names;
    for (int i = 0; i < list.GetSize(); ++i)
        names << list[i];
    return names;
}

CRecentFileList makeList(int size = 4)
{
    // The list uses the "Recent File List" section, entries named from "File%d", and the given
    // number of slots.
    return CRecentFileList(QStringLiteral("Recent File List"), QStringLiteral("File%d"), size);
}

TEST(RecentFileList, MostRecentFirstListedPathMovesUpLastDropsOut)
{
    CRecentFileList list = makeList(4);
    for (const char* path : {"/a", "/b", "/c"})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(entries(list), (QStringList{"/c", "/b", "/a", ""}));

    // A path already listed moves to the front rather than appearing twice.
    list.Add(QStringLiteral("/a"));
    EXPECT_EQ(entries(list), (QStringList{"/a", "/c", "/b", ""}));

    list.Add(QStringLiteral("/d"));
    list.Add(QStringLiteral("/e"));
    // When the list is full, adding drops the last entry, here /b.
    EXPECT_EQ(entries(list), (QStringList{"/e", "/d", "/a", "/c"}));

    // Paths compare case-sensitively, so /E is a new entry and /e stays in the list.
    list.Add(QStringLiteral("/E")); // another file on this system
    EXPECT_EQ(entries(list), (QStringList{"/E", "/e", "/d", "/a"}));

    // Removing slot 1 moves the later entries up and empties the last slot.
    list.Remove(1);
    EXPECT_EQ(entries(list), (QStringList{"/E", "/d", "/a", ""}));
}

TEST(RecentFileList, EntryNamesCountFromOne)
{
    const CRecentFileList list = makeList(8);
    // Slot indexes start at zero, but entry names are numbered from one.
    EXPECT_EQ(list.EntryName(0), QStringLiteral("File1"));
    EXPECT_EQ(list.EntryName(7), QStringLiteral("File8"));
}

// A file in the given folder shows just its name. Other paths are shown whole up to 30 characters;
// longer ones keep their leading folders, then ".../" and the file name, and a file name that
// cannot fit even so stands alone.
TEST(RecentFileList, DisplayNameIsFileNameHereElsePathShortenedTo30)
{
    CRecentFileList list = makeList(8);
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/work/here/report.prn", "report.prn"},
        {"/work/elsewhere/a.prn", "/work/elsewhere/a.prn"},
        {"/home/someone/projects/longdir/file.txt", "/home/someone/.../file.txt"},
        {"/averyveryverylongfoldername/x/file.txt", "/.../file.txt"},
        {"/x/a-file-name-that-is-far-too-long-to-fit.txt",
         "a-file-name-that-is-far-too-long-to-fit.txt"},
        {"/work/here/sub/b.prn", "/work/here/sub/b.prn"},
    };
    for (const auto& c : cases) {
        // Each path is added so that it becomes slot 0, the slot being displayed.
        list.Add(QString::fromUtf8(c.path));
        QString name;
        ASSERT_TRUE(list.GetDisplayName(name, 0, QStringLiteral("/work/here/")));
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << c.path;
        // The name never exceeds 30 characters unless the expected name, a lone file name, is
        // longer.
        EXPECT_LE(name.size(), std::max<qsizetype>(30, QString::fromUtf8(c.expected).size()));
    }
    QString name;
    // Only six paths were added, so slot 7 is empty and gives no display name.
    EXPECT_FALSE(list.GetDisplayName(name, 7, QStringLiteral("/work/here")));
}

} // namespace
