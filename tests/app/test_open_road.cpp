// Files dropped on the main window and the other ways into the open road.
#include "app_test.h"

#include "platform/gui/bytenamefiledialog.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

class OpenRoadTest : public AppTest
{
protected:
    // Drags the files onto a widget of the window and lets them go there, as a file
    // manager does.
    bool Drop(const QStringList& paths, QWidget* target = nullptr)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        data.setText(paths.join(QLatin1Char('\n'))); // as file managers offer them
        return Drop(data, target);
    }
    // The URI list as it comes over the wire from another program, bytes escaped.
    bool DropUriList(const QByteArray& uris)
    {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), uris);
        return Drop(data);
    }
    bool Drop(QMimeData& data, QWidget* target = nullptr)
    {
        target = target ? target : Window();
        const QPointF at = QRectF(target->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    QString Canonical(const QString& path) const { return QFileInfo(path).canonicalFilePath(); }
};

TEST_F(OpenRoadTest, ThreeDroppedFilesLeaveTheThirdAndAllEnterTheRecentList)
{
    const QString a = Canonical(m_files.write("a.prn", 4));
    const QString b = Canonical(m_files.write("b.prn", 4));
    const QString c = Canonical(m_files.write("c.prn", 4));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Drop({a, b, c}));
    EXPECT_EQ(Entries(), QStringList{c});
    EXPECT_EQ(Doc()->m_files, QStringList{c});
    EXPECT_EQ(RecentFiles(), (QStringList{c, b, a}));
    EXPECT_EQ(Caption(), "c.prn - Rawcast");
}

TEST_F(OpenRoadTest, DroppingTheOpenFileKeepsTheEditedList)
{
    const QString a = Canonical(m_files.write("a.prn", 4));
    const QString b = Canonical(m_files.write("b.prn", 4));
    ASSERT_TRUE(Start({a}));
    View()->m_list.AddString(QStringLiteral("/added/one"));
    EXPECT_TRUE(Drop({a}));
    EXPECT_EQ(Entries(), (QStringList{a, "/added/one"}));
    EXPECT_EQ(RecentFiles(), QStringList{a});

    // Among others, the open one is skipped and the others replace the list in turn.
    m_app->OpenDocumentFile(b);
    View()->m_list.AddString(QStringLiteral("/added/two"));
    EXPECT_TRUE(Drop({b, a}));
    EXPECT_EQ(Entries(), QStringList{a});
    EXPECT_EQ(RecentFiles(), (QStringList{a, b}));
}

TEST_F(OpenRoadTest, FilesDroppedOnAControlOpenLikeEverywhereElse)
{
    const QString a = Canonical(m_files.write("a.prn", 4));
    const QString b = Canonical(m_files.write("b.prn", 4));
    ASSERT_TRUE(Start());
    auto* box = qobject_cast<QLineEdit*>(Item(IDC_BLOCK_SIZE));
    const QString blockSize = box->text();
    EXPECT_TRUE(Drop({a}, box));
    EXPECT_EQ(box->text(), blockSize) << "the path is no text for the box";
    EXPECT_EQ(Entries(), QStringList{a});
    EXPECT_TRUE(Drop({b}, Item(IDC_FILE_LIST)));
    EXPECT_EQ(Entries(), QStringList{b});
}

TEST_F(OpenRoadTest, NothingButLocalFilesIsTaken)
{
    ASSERT_TRUE(Start());
    QMimeData data;
    data.setText(QStringLiteral("/etc/passwd"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    data.setUrls({QUrl(QStringLiteral("https://example.invalid/a.prn"))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &drop);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_EQ(Caption(), "Untitled - Rawcast");
}

// Names as Linux has them: '"' is a legal character ("q" beside q"x.prn is what the
// quote rules would name), and a name need not be UTF-8. The command line, a drop and a
// recent-file entry all put the very file into the list; the list box, the caption and
// the menu show undecodable bytes as \xFF; the profile keeps the bytes.
TEST_F(OpenRoadTest, NamesKeepTheirBytesOnEveryRoadIntoTheList)
{
    const QString folder = QFileInfo(m_files.path("")).canonicalFilePath();
    m_files.write("q", 1);
    const struct
    {
        QByteArray name;
        QString shown;
    } cases[] = {
        {"\xff\xfe.prn", QStringLiteral("\\xFF\\xFE.prn")},
        {"q\"x.prn", QStringLiteral("q\"x.prn")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const ByteNamedFile file(folder, c.name, "bytes");
        const QString path = file.path();
        WriteProfile("[Recent File List]\nFile1=" + file.bytes() + "\n");
        const auto expectListed = [&](const char* road) {
            EXPECT_EQ(Entries(), QStringList{path}) << road;
            EXPECT_EQ(Doc()->m_files, QStringList{path}) << road;
            const auto* list = qobject_cast<QListWidget*>(Item(IDC_FILE_LIST));
            EXPECT_EQ(list->item(0)->text(), folder + '/' + c.shown) << road;
            EXPECT_EQ(Caption(), c.shown + " - Rawcast") << road;
        };

        ASSERT_TRUE(Start({path}));
        expectListed("command line");
        Command(ID_FILE_NEW);
        Command(ID_FILE_MRU_FILE1);
        expectListed("recent-file entry");
        Refresh(FileMenu());
        EXPECT_TRUE(RecentEntries().value(0).endsWith('/' + c.shown))
            << RecentEntries().value(0).toStdString();
        Command(ID_FILE_NEW);
        EXPECT_TRUE(DropUriList("file://" + file.bytes().toPercentEncoding("/") + "\r\n"));
        expectListed("drop");

        Exit();
        QFile profile(m_profile);
        ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(profile.readAll().contains("\nFile1=" + file.bytes() + '\n'));
    }
}

// Qt's file dialog lists no file whose name is not UTF-8: typed as the list box shows
// it, the name is taken for its file, also where the file must exist (Qt's own check
// would not find it).
TEST_F(OpenRoadTest, TheFileDialogTakesANameThatIsNoUtf8TypedAsShown)
{
    const QString folder = QFileInfo(m_files.path("")).canonicalFilePath();
    const ByteNamedFile file(folder, "\xff\xfe.prn");
    for (const auto mode : {QFileDialog::ExistingFile, QFileDialog::AnyFile}) {
        CByteNameFileDialog dialog(nullptr, QStringLiteral("Open"), folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(mode);
        dialog.selectFile(QStringLiteral("\\xFF\\xFE.prn"));
        static_cast<QDialog&>(dialog).accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.ChosenFile(), file.path());
    }
}

TEST_F(OpenRoadTest, FileOpenAfterNewOpensTheSamePathAgain)
{
    const QString a = Canonical(m_files.write("a.prn", 4));
    ASSERT_TRUE(Start({a}));
    Command(ID_FILE_NEW);
    EXPECT_TRUE(Entries().isEmpty());
    m_fileAnswers = {a, std::nullopt};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Entries(), QStringList{a});
    Command(ID_FILE_OPEN); // cancelled
    EXPECT_EQ(Entries(), QStringList{a});
    EXPECT_EQ(m_fileRequests.size(), 2u);
}

} // namespace
