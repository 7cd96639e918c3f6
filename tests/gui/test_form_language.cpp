// The built window in each language: the locale picks the form's template, its font and
// texts, the menu and the strings; the Japanese-only keys and toolbar serve every locale.
// A language is chosen once, so each locale gets a program of its own.
#include "form_test.h"

#include "platform/core/strings.h"
#include "platform/gui/guihandlers.h"
#include "platform/gui/qttranslations.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QToolBar>

namespace {

// One locale's expectations; each text is UTF-8 and compared after QString::fromUtf8, so it must
// match the built window exactly, trailing spaces included.
struct LanguageCase
{
    const char* locale;
    ResourceLanguage language; // what the program picks for that locale
    short formWidth;           // dialog units; every form is 168 high
    QFontDatabase::WritingSystem script;
    const char* fileList;
    const char* targetPort;
    const char* output;
    const char* group;
    const char* filePopup;
    const char* rejection;
    const char* newTip;
    const char* lookIn; // Qt's own label in the file dialog
    const char* cancel;
    const char* progress; // what a screen reader calls the progress bar
};

// Test names show the locale, not the bytes of the case.
void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.locale;
}

// German has no resources of its own, so its row expects the English program: English texts and
// the 255-wide template. The Japanese group title ends in a space, which the accessibility test
// trims.
const LanguageCase kCases[] = {
    {"en_US.UTF-8", ResourceLanguage::English, 255, QFontDatabase::Latin, "File List",
     "Target Port", "Output", "Output Block Size", "&File", "Please enter a positive integer.",
     "New", "Look in:", "Cancel", "Output Progress"},
    {"ja_JP.UTF-8", ResourceLanguage::Japanese, 231, QFontDatabase::Japanese, "ﾌｧｲﾙﾘｽﾄ", "出力先",
     "出力", "出力ﾌﾞﾛｯｸｻｲｽﾞ ", "ﾌｧｲﾙ(&F)", "正の整数を入力してください。", "新規ﾌｧｲﾙ",
     "アドレス:", "キャンセル", "出力の進行状況"},
    {"de_DE.UTF-8", ResourceLanguage::English, 255, QFontDatabase::Latin, "File List",
     "Target Port", "Output", "Output Block Size", "&File", "Please enter a positive integer.",
     "New", "Look in:", "Cancel", "Output Progress"},
};

// Each parameter is one locale, and the window is built only after that locale's language is set.
class FormLanguageTest : public FormTest, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Language and Qt translations are set before Start, because the window takes its
        // template, font and strings when it is built; setting them afterwards would leave it in
        // the old language.
        AfxSetResourceLanguage(GetParam().language);
        AfxInstallQtTranslations();
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        // Back to English with its Qt translations, so a later test in the same process does not
        // start in this locale.
        FormTest::TearDown();
        AfxSetResourceLanguage(ResourceLanguage::English);
        AfxInstallQtTranslations();
    }
    QStringList LabelTexts() const
    {
        // Every label under the form, in child order; the tests only ask whether a text is among
        // them.
        QStringList texts;
        for (const QLabel* label : View()->GetFormWidget()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
};

TEST_P(FormLanguageTest, TheFormIsBuiltFromItsTemplateInItsFont)
{
    const LanguageCase& c = GetParam();
    QWidget* form = View()->GetFormWidget();

    // Dialog units: x·cx/4 and y·cy/8, with the average character cell of the font.
    const QFontMetrics metrics(form->font());
    // Average width rounded half up: if the 52 letters take 364 px, 364/26 = 14 and (14 + 1)/2 =
    // 7, so cx is 7.
    const int cx = (metrics.horizontalAdvance(
                        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                        26 +
                    1) /
                   2;
    const int cy = metrics.height();
    // With cx 7 and cy 16, the English form is 255·7/4 = 446 by 168·16/8 = 336 pixels; integer
    // division drops the fractions.
    EXPECT_EQ(form->size(), QSize(c.formWidth * cx / 4, 168 * cy / 8));
    // The list is 180 units wide in the 255-wide template and 154 in the 231-wide one; its place,
    // 8 by 18, and its height, 70, are the same in both.
    EXPECT_EQ(
        Item(IDC_FILE_LIST)->geometry(),
        QRect(8 * cx / 4, 18 * cy / 8, (c.formWidth == 255 ? 180 : 154) * cx / 4, 70 * cy / 8));

    // The face that stands in for the template's covers the language's script.
    const QString family = QFontInfo(form->font()).family();
    // QFontInfo gives the family actually matched, which can differ from the one asked for; that
    // face must list the locale's writing system.
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(c.script)) << family.toStdString();
    EXPECT_EQ(form->font().pointSize(), 9);

    EXPECT_EQ(qobject_cast<QPushButton*>(Item(IDC_OUTPUT))->text(), QString::fromUtf8(c.output));
    // Add, Ins and Del stay in English in every locale, as does the KBytes label below.
    for (const auto& [id, text] : {std::pair{IDC_ADD, "Add"}, {IDC_INS, "Ins"}, {IDC_DEL, "Del"}})
        EXPECT_EQ(qobject_cast<QPushButton*>(Item(id))->text(), text);
    const QStringList labels = LabelTexts();
    EXPECT_TRUE(labels.contains(QString::fromUtf8(c.fileList)));
    EXPECT_TRUE(labels.contains(QString::fromUtf8(c.targetPort)));
    EXPECT_TRUE(labels.contains(QStringLiteral("KBytes")));
    const auto* group = form->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8(c.group));
}

TEST_P(FormLanguageTest, NoTextIsCutOff)
{
    QWidget* form = View()->GetFormWidget();
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
    }
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        // Strictly less than the width minus 4 pixels, leaving room for the button's frame.
        EXPECT_LT(metrics.horizontalAdvance(button->text()), button->width() - 4)
            << button->text().toStdString();
    }
    // The title sits on the frame line, a character in from the corner.
    const auto* group = form->findChild<QGroupBox*>();
    const QFontMetrics metrics(group->font());
    // Besides the title itself, room for one average character on each side is required.
    EXPECT_LE(metrics.horizontalAdvance(group->title()) + 2 * metrics.averageCharWidth(),
              group->width());
}

TEST_P(FormLanguageTest, MenuAndStringsFollowTheLocale)
{
    const LanguageCase& c = GetParam();
    const QList<QAction*> menus = Frame()->GetMainWindow()->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.front()->text(), QString::fromUtf8(c.filePopup));

    // A non-number in the block size box makes UpdateData(true) fail and raise exactly one box, in
    // the locale's words under the program's fixed caption.
    BlockSizeBox()->setText(QStringLiteral("x"));
    EXPECT_FALSE(View()->UpdateData(true));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, QString::fromUtf8(c.rejection));
    EXPECT_EQ(m_boxes.boxes[0].caption, "Rawcast");
}

TEST_P(FormLanguageTest, TheJapaneseKeysAndToolbarServeEveryLocale)
{
    const QList<QAction*> buttons = Frame()->m_wndToolBar.GetToolBar()->actions();
    // Four actions, the third a separator; the others carry their command id in data() and each
    // must have an icon.
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->data().toUInt(), ID_FILE_NEW);
    EXPECT_EQ(buttons[1]->data().toUInt(), ID_FILE_OPEN);
    EXPECT_TRUE(buttons[2]->isSeparator());
    EXPECT_EQ(buttons[3]->data().toUInt(), ID_FILE_PRINT);
    for (int i : {0, 1, 3})
        EXPECT_FALSE(buttons[i]->icon().isNull()) << i;
    EXPECT_EQ(buttons[0]->toolTip(), QString::fromUtf8(GetParam().newTip));

    // Ctrl+P sends the list; Ctrl+N empties it.
    Fill({m_files.write("one.prn", 100)});
    // The keys go to the list box; Ctrl+P sends the 100-byte file as a single write, since it is
    // smaller than one block.
    QTest::keyClick(Item(IDC_FILE_LIST), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(m_spooler.writes, std::vector<std::size_t>{100});
    QTest::keyClick(Item(IDC_FILE_LIST), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_P(FormLanguageTest, QtsOwnTextsOfTheFileDialogSpeakTheLanguageToo)
{
    // The real file dialog of Add, answered through the modal seam.
    MessageBoxHandler boxes = AfxSetMessageBoxHandler({});
    AfxInstallGuiHandlers();
    AfxSetMessageBoxHandler(std::move(boxes));
    QString lookIn;
    QString cancel;
    m_modal = [&](QDialog& dialog) {
        // lookInLabel is the object name of the Look in label in Qt's own, non-native file dialog;
        // answering Rejected closes it with nothing chosen, so the list stays empty.
        if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")))
            lookIn = label->text();
        if (const auto* buttons = dialog.findChild<QDialogButtonBox*>())
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        return int(QDialog::Rejected);
    };
    Click(IDC_ADD);
    ASSERT_EQ(m_modalTitles.size(), 1u);
    // The dialog's title comes from the program's strings, not from Qt's.
    EXPECT_EQ(m_modalTitles[0], AfxLoadString(AFX_IDS_OPENFILE));
    EXPECT_EQ(lookIn, QString::fromUtf8(GetParam().lookIn));
    EXPECT_EQ(cancel, QString::fromUtf8(GetParam().cancel));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_P(FormLanguageTest, EveryControlHasANameAScreenReaderSpeaks)
{
    const LanguageCase& c = GetParam();
    const auto text = [](QWidget* widget, QAccessible::Text which) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(which) : QStringLiteral("<none>");
    };
    // Trimmed, since the Japanese group title ends in a space; the block size box is spoken with
    // the group's title and described by its KBytes label.
    const QString group = QString::fromUtf8(c.group).trimmed();
    // The target port is described by the port it shows, kRawPort here; the list, bar and buttons
    // have no description.
    const struct
    {
        int id;
        QString name;
        QString description;
    } cases[] = {
        {IDC_FILE_LIST, QString::fromUtf8(c.fileList), ""},
        {IDC_TARGET_PORT, QString::fromUtf8(c.targetPort), kRawPort},
        {IDC_BLOCK_SIZE, group, "KBytes"},
        {IDC_PROGRESS, QString::fromUtf8(c.progress), ""},
        {IDC_ADD, "Add", ""},
        {IDC_OUTPUT, QString::fromUtf8(c.output), ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(text(Item(item.id), QAccessible::Name), item.name);
        EXPECT_EQ(text(Item(item.id), QAccessible::Description), item.description);
    }
    // The template's labels are the buddies of what they name (Qt's list reports none).
    for (const int id : {IDC_TARGET_PORT, IDC_BLOCK_SIZE}) {
        // Each of these two controls must report at least one Label relation.
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Item(id));
        const auto labels = accessible->relations(QAccessible::Label);
        EXPECT_FALSE(labels.isEmpty()) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FormLanguageTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Suffixes are the first two letters of the locale: en, ja and de.
                             return std::string(info.param.locale).substr(0, 2);
                         });

} // namespace
