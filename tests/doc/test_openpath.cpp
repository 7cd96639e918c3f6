// Preparing an open path and deciding whether it is the document's own.

#include "platform/core/openpath.h"

#include "platform/core/bytetext.h"

#include "support/qt_print.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class OpenPathTest : public ::testing::Test
{
protected:
    OpenPathTest()
    {
        // Canonical from the start, so expectations need no resolving of their own.
        m_root = QDir(m_tmp.path()).canonicalPath();
        QDir(m_root).mkpath(QStringLiteral("sub"));
        touch(QStringLiteral("sub/file.prn"));
        touch(QStringLiteral("A"));
        touch(QStringLiteral("a"));
        QFile::link(at(QStringLiteral("sub/file.prn")), at(QStringLiteral("link.prn")));
        QFile::link(at(QStringLiteral("gone")), at(QStringLiteral("dangling")));
        QFile::link(at(QStringLiteral("sub")), at(QStringLiteral("subdir-link")));
    }

    QString at(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }

    void touch(const QString& relative)
    {
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_tmp;
    QString m_root;
};

TEST_F(OpenPathTest, PreparesQuotedRelativeAndLinkedPaths)
{
    const QString file = at(QStringLiteral("sub/file.prn"));
    const QString longMissing = at(QString(300, QLatin1Char('x')));
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {file, file},
        {QStringLiteral("\"") + file + QStringLiteral("\""), file},
        {QStringLiteral("\"") + file + QStringLiteral("\" trailing words"), file},
        {file + QStringLiteral("\"\""), file + QStringLiteral("\"")}, // only the last one goes
        {QStringLiteral("sub/file.prn"), file},
        {QStringLiteral("\"sub/file.prn"), file},
        {QStringLiteral("./sub/../sub/./file.prn"), file},
        {at(QStringLiteral("sub//file.prn")), file},
        {QStringLiteral("link.prn"), file},
        {QStringLiteral("subdir-link/file.prn"), file},
        // subdir-link/.. is the folder above the link's target, as the system sees it
        {QStringLiteral("subdir-link/../sub/file.prn"), file},
        {QStringLiteral("dangling"), at(QStringLiteral("dangling"))},
        {QStringLiteral("missing/../new.prn"), at(QStringLiteral("new.prn"))},
        {QStringLiteral("//") + m_root.mid(1) + QStringLiteral("/nothing"),
         at(QStringLiteral("nothing"))},
        {longMissing, longMissing},
        {QStringLiteral("\"\""), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareOpenPath(c.text, m_root), c.expected) << qPrintable(c.text);
}

// A double quote is a legal character of a name: a text that names an existing file as
// it stands is taken whole, even where the quote rules would name another file.
TEST_F(OpenPathTest, ANameWithADoubleQuoteIsTakenWholeWhenItExists)
{
    touch(QStringLiteral("q\"x.prn"));
    touch(QStringLiteral("q"));
    touch(QStringLiteral("\"quoted\""));
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("q\"x.prn"), at(QStringLiteral("q\"x.prn"))},
        {at(QStringLiteral("q\"x.prn")), at(QStringLiteral("q\"x.prn"))},
        {QStringLiteral("\"q\"x.prn\""), at(QStringLiteral("q\"x.prn"))}, // quoted
        {QStringLiteral("\"quoted\""), at(QStringLiteral("\"quoted\""))},
        {QStringLiteral("r\"y.prn"), at(QStringLiteral("r"))}, // no such file: the rules
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareOpenPath(c.text, m_root), c.expected) << qPrintable(c.text);
}

// A name is bytes: one that is not UTF-8 keeps every byte, also where a link is resolved.
TEST_F(OpenPathTest, ANameThatIsNoUtf8KeepsItsBytes)
{
    const ByteNamedFile file(m_root, "\xff\xfe.prn");
    const QString link = at(QStringLiteral("ff-link"));
    ASSERT_EQ(::symlink(file.bytes().constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(PrepareOpenPath(AfxTextFromBytes("\xff\xfe.prn"), m_root), file.path());
    EXPECT_EQ(PrepareOpenPath(QStringLiteral("ff-link"), m_root), file.path());
    EXPECT_TRUE(IsSameDocumentPath(link, file.path()));
}

// Qt's file dialog lists no such name: typed as the program shows it, it finds its file;
// a name that exists as typed stays itself.
TEST_F(OpenPathTest, ANameTypedAsShownFindsItsFile)
{
    const ByteNamedFile file(m_root, "\xff\xfe.prn");
    touch(QStringLiteral("\\xE9.prn")); // a real backslash in a name
    const ByteNamedFile e9(m_root, "\xe9.prn");
    const struct
    {
        QString typed;
        QString expected;
    } cases[] = {
        {at(QStringLiteral("\\xFF\\xFE.prn")), file.path()},
        {at(QStringLiteral("\\xff\\xfe.prn")), file.path()},
        {at(QStringLiteral("\\xE9.prn")), at(QStringLiteral("\\xE9.prn"))},
        {at(QStringLiteral("\\xF0.prn")), at(QStringLiteral("\\xF0.prn"))}, // nothing there
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxFindReadablePath(c.typed), c.expected) << qPrintable(c.typed);
}

TEST_F(OpenPathTest, SameDocumentByFileIdentity)
{
    const QString file = at(QStringLiteral("sub/file.prn"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(at(QStringLiteral("hard.prn"))).constData()),
              0);
    const struct
    {
        QString a;
        QString b;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, at(QStringLiteral("link.prn")), true},
        {file, at(QStringLiteral("sub/../sub/file.prn")), true},
        {file, at(QStringLiteral("sub//file.prn")), true},
        {file, at(QStringLiteral("hard.prn")), true},
        {at(QStringLiteral("A")), at(QStringLiteral("a")), false},
        {at(QStringLiteral("MISSING")), at(QStringLiteral("missing")), false},
        {at(QStringLiteral("missing")), at(QStringLiteral("x/..//missing")), true},
        {file, at(QStringLiteral("sub/FILE.prn")), false},
        {file, QString(), false},
        {QString(), QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameDocumentPath(c.a, c.b), c.same) << qPrintable(c.a + " | " + c.b);
}

TEST(FileTitle, IsTheNameWithoutFolders)
{
    EXPECT_EQ(AfxGetFileTitle(QStringLiteral("/data/jobs/label.prn")), QStringLiteral("label.prn"));
    EXPECT_EQ(AfxGetFileTitle(QStringLiteral("/data/jobs/.hidden")), QStringLiteral(".hidden"));
}

} // namespace
