// The file list document through New and the open road of the application object, with
// the recent-file list and the form that shows the list.

#include "support/app_fixture.h"
#include "support/qt_print.h"

#include "platform/core/strings.h"
#include "res/resource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class DocumentTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Relative names are taken against the current directory, as on a command line.
        m_root = QDir(m_docs.path()).canonicalPath();
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_root);
        ASSERT_TRUE(Start());
        // Every title the document takes, while the window still shows it.
        m_previousTitleHandler = Doc()->SetTitleHandler([this](const CDocument& doc) {
            m_titles << doc.GetTitle();
            if (m_previousTitleHandler)
                m_previousTitleHandler(doc);
        });
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        QDir::setCurrent(m_oldCurrent);
    }

    QString At(const QString& name) const { return m_root + QLatin1Char('/') + name; }

    QString Write(const QString& name, const QByteArray& bytes = "raw bytes")
    {
        QFile file(At(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return At(name);
    }

    // The open road as File > Open, a dropped file or the command line take it.
    bool Open(const QString& text) { return m_app->OpenDocumentFile(text) != nullptr; }

    QTemporaryDir m_docs;
    QString m_root;
    QString m_oldCurrent;
    QStringList m_titles;
    CDocument::TitleHandler m_previousTitleHandler;
};

TEST_F(DocumentTest, NewEmptiesTheListAndIsUntitledInBothLanguages)
{
    for (ResourceLanguage language : {ResourceLanguage::English, ResourceLanguage::Japanese}) {
        AfxSetResourceLanguage(language);
        ASSERT_TRUE(Open(Write(QStringLiteral("a.prn"))));
        Command(ID_FILE_NEW);
        EXPECT_TRUE(Doc()->m_files.isEmpty());
        EXPECT_TRUE(Entries().isEmpty());
        EXPECT_TRUE(Doc()->GetPathName().isEmpty());
        EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Untitled"));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(m_titles.last(), QStringLiteral("Untitled"));
        // New empties the path name, so the same file opens again normally.
        EXPECT_TRUE(Open(QStringLiteral("a.prn")));
        EXPECT_EQ(Entries(), QStringList{At(QStringLiteral("a.prn"))});
        Command(ID_FILE_NEW);
    }
    AfxSetResourceLanguage(ResourceLanguage::English);
}

TEST_F(DocumentTest, OpenRecordsThePathOnlyAndLeavesTheFileAlone)
{
    const QString file = Write(QStringLiteral("label.prn"), "\x1b@payload");
    m_titles.clear();
    ASSERT_TRUE(Open(QStringLiteral("\"label.prn\"")));
    EXPECT_EQ(Doc()->m_files, QStringList{file});
    EXPECT_EQ(Entries(), QStringList{file});
    EXPECT_EQ(Doc()->GetPathName(), file);
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("label.prn"));
    EXPECT_EQ(m_titles, QStringList{QStringLiteral("label.prn")});
    EXPECT_EQ(RecentFiles(), QStringList{file});

    // Save has nothing to write: the document handles no command and serializes nothing.
    EXPECT_FALSE(Doc()->OnCmdMsg(ID_FILE_SAVE, 0));
    Doc()->Serialize(true);
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("\x1b@payload"));
    EXPECT_EQ(QDir(m_root).entryList(QDir::Files), QStringList{QStringLiteral("label.prn")});
}

TEST_F(DocumentTest, MissingFileStillOpens)
{
    const QString missing = At(QStringLiteral("deleted.prn"));
    ASSERT_TRUE(Open(missing));
    EXPECT_EQ(Doc()->m_files, QStringList{missing});
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("deleted.prn"));
    EXPECT_EQ(RecentFiles(), QStringList{missing});
}

// The same document is known by its prepared path: whatever spelling names the open file
// (a link, "." and ".." steps, quotes, doubled slashes) only activates the window, and the
// list keeps an entry added since.
TEST_F(DocumentTest, ReopeningTheDocumentsOwnFileKeepsTheListAsItIs)
{
    QDir(m_root).mkdir(QStringLiteral("dir"));
    QDir(m_root).mkdir(QStringLiteral("sub"));
    const QString file = Write(QStringLiteral("dir/a.prn"));
    QFile::link(file, At(QStringLiteral("shortcut")));
    ASSERT_TRUE(Open(file));
    View()->m_list.AddString(QStringLiteral("/added/since"));
    const QStringList changed = Entries();
    const int titles = m_titles.size();

    for (const QString& spelling :
         {file, QStringLiteral("dir/a.prn"), QStringLiteral("\"dir/a.prn\""),
          QStringLiteral("shortcut"), At(QStringLiteral("shortcut")), QStringLiteral("dir/./a.prn"),
          QStringLiteral("sub/../dir/a.prn"), m_root + QStringLiteral("//dir/a.prn")}) {
        EXPECT_EQ(m_app->OpenDocumentFile(spelling), Doc()) << qPrintable(spelling);
        EXPECT_EQ(Entries(), changed) << qPrintable(spelling);
        EXPECT_EQ(Doc()->m_files, QStringList{file});
    }
    EXPECT_EQ(RecentFiles(), QStringList{file});
    EXPECT_EQ(m_titles.size(), titles);
}

TEST_F(DocumentTest, PathsDifferingInLetterCaseAreDifferentDocuments)
{
    const QString upper = Write(QStringLiteral("A"));
    const QString lower = Write(QStringLiteral("a"));
    ASSERT_TRUE(Open(upper));
    EXPECT_TRUE(Open(lower));
    EXPECT_EQ(Doc()->m_files, QStringList{lower});
    // The same when neither exists.
    EXPECT_TRUE(Open(QStringLiteral("GONE")));
    EXPECT_TRUE(Open(QStringLiteral("gone")));
    EXPECT_EQ(Doc()->m_files, QStringList{At(QStringLiteral("gone"))});
}

TEST_F(DocumentTest, ThreeFilesInTurnLeaveTheThirdAndRecentListCBA)
{
    const QString a = Write(QStringLiteral("A.prn"));
    const QString b = Write(QStringLiteral("B.prn"));
    const QString c = Write(QStringLiteral("C.prn"));
    for (const QString& path : {a, b, c})
        EXPECT_TRUE(Open(path));
    EXPECT_EQ(Doc()->m_files, QStringList{c});
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("C.prn"));
    EXPECT_EQ(RecentFiles(), (QStringList{c, b, a}));

    // The list survives the exit into the next run.
    Exit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(RecentFiles(), (QStringList{c, b, a}));
}

TEST_F(DocumentTest, CloseEmptiesTheList)
{
    ASSERT_TRUE(Open(Write(QStringLiteral("x.prn"))));
    Doc()->OnCloseDocument();
    EXPECT_TRUE(Doc()->m_files.isEmpty());
}

TEST(LoneDocument, WithoutAnApplicationNoRecentListIsTouched)
{
    ASSERT_EQ(AfxGetAppCore(), nullptr);
    CRawcastDoc lone;
    lone.SetPathName(QStringLiteral("/tmp/x.prn"), true);
    EXPECT_EQ(lone.GetPathName(), QStringLiteral("/tmp/x.prn"));
    EXPECT_EQ(lone.GetTitle(), QStringLiteral("x.prn"));
}

} // namespace
