// Keys and controls of the output form as a Windows form has them: Enter on the focused
// push button, the Delete key on the list, a long block size shown from its start, and the
// file dialogs starting in the folder last used.
#include "form_test.h"

#include "platform/gui/guihandlers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>

namespace {

// Each test starts a program and activates its window first, because key clicks and default-button
// state depend on which window has the focus.
class FormControlsTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(Start());
        ActivateWindow();
    }
    // This is also called after a restart, because the new program's frame must be activated
    // again.
    void ActivateWindow()
    {
        Frame()->GetSafeHwnd()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()->GetSafeHwnd()));
    }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(Item(id)); }
    // Tabs from the list to the nth tab stop after it.
    QWidget* TabTo(int stops)
    {
        Item(IDC_FILE_LIST)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < stops; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    }
};

TEST_F(FormControlsTest, EnterPressesTheFocusedButtonAndNoOtherIsTheDefault)
{
    struct Case
    {
        const char* name;
        int tabs; // from the list: Add, Ins, Del, Output, block size
        Qt::Key key;
        size_t fileDialogs;
        QStringList entries;
    };
    // With entry 0 selected, Ins puts "/new" in front of "a" and Del removes "a". Return in the
    // block-size box or on the list triggers no button, because no button is the default there.
    const Case cases[] = {
        {"Return on Add", 1, Qt::Key_Return, 1, {"a", "b", "/new"}},
        {"keypad Enter on Ins", 2, Qt::Key_Enter, 1, {"/new", "a", "b"}},
        {"Return on Del", 3, Qt::Key_Return, 0, {"b"}},
        {"Return in the block-size box", 5, Qt::Key_Return, 0, {"a", "b"}},
        {"Return on the list", 0, Qt::Key_Return, 0, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->m_list.ResetContent();
        Fill({"a", "b"});
        View()->m_list.SetCurSel(0);
        m_fileRequests.clear();
        m_fileAnswers = {QStringLiteral("/new")};
        QWidget* focused = TabTo(c.tabs);
        // The focused button is the default while it has the focus, and only then.
        for (int id : {IDC_ADD, IDC_INS, IDC_DEL, IDC_OUTPUT})
            EXPECT_EQ(Button(id)->isDefault(), Item(id) == focused) << id;
        QTest::keyClick(focused, c.key);
        EXPECT_EQ(m_fileRequests.size(), c.fileDialogs);
        EXPECT_EQ(Entries(), c.entries);
    }
    // Once the focus leaves the buttons for the block-size box, none of them stays the default.
    TabTo(5);
    for (int id : {IDC_ADD, IDC_INS, IDC_DEL, IDC_OUTPUT})
        EXPECT_FALSE(Button(id)->isDefault()) << id;
    // Output was never focused or pressed, so no job started and no message box appeared.
    EXPECT_TRUE(m_spooler.calls.filter("StartDocPrinter").isEmpty());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(FormControlsTest, TheDeleteKeyOnTheListDoesWhatDelDoes)
{
    struct Case
    {
        const char* name;
        int selected;
        Qt::KeyboardModifiers modifiers;
        QStringList entries;
        int selectedAfter;
    };
    const Case cases[] = {
        {"the selected entry goes, the next is selected", 1, Qt::NoModifier, {"a", "c"}, 1},
        {"the last entry goes, the new last is selected", 2, Qt::NoModifier, {"a", "b"}, 1},
        {"nothing selected", -1, Qt::NoModifier, {"a", "b", "c"}, -1},
        {"Shift+Delete is the accelerator's", 1, Qt::ShiftModifier, {"a", "b", "c"}, 1},
    };
    auto* list = qobject_cast<QListWidget*>(Item(IDC_FILE_LIST));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->m_list.ResetContent();
        Fill({"a", "b", "c"});
        View()->m_list.SetCurSel(c.selected);
        list->setFocus();
        // The key must reach the list itself, so the test waits until the list really has the
        // focus.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }));
        QTest::keyClick(list, Qt::Key_Delete, c.modifiers);
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(View()->m_list.GetCurSel(), c.selectedAfter);
    }
}

// The second case runs on the program the first one restarted. Print Setup reloads the stored
// 4294967295, and the box must again show it from its start.
TEST_F(FormControlsTest, ALongBlockSizeIsShownFromItsFirstDigit)
{
    const struct
    {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"at start", [this] { ASSERT_TRUE(Restart("[Default]\nBlockSize=4294967295\n")); }},
        {"after Print Setup", [this] { Command(ID_FILE_PRINT_SETUP); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // A restart brings a new window, so it is activated before the box is measured.
        ActivateWindow();
        QLineEdit* box = BlockSizeBox();
        ASSERT_EQ(box->text(), "4294967295");
        // Wider than the box: its start is in view only with the cursor there.
        ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
}

TEST_F(FormControlsTest, FileDialogsStartInTheFolderLastUsedInAnyOfThem)
{
    const QString one = m_dir.filePath(QStringLiteral("one"));
    const QString two = m_dir.filePath(QStringLiteral("two"));
    ASSERT_TRUE(QDir().mkpath(one) && QDir().mkpath(two));
    struct Step
    {
        const char* name;
        std::function<void()> run;
        std::optional<QString> answer;
        QString startsIn;
    };
    // The steps share one program and run in order. The cancelled Ins leaves the folder at "one",
    // so Open still starts there. Open's answer in "two" then moves the next dialog there.
    const Step steps[] = {
        {"the first starts in the current directory", [this] { Click(IDC_ADD); }, one + "/a.prn",
         QDir::currentPath()},
        {"Ins after an Add from another folder", [this] { Click(IDC_INS); }, std::nullopt, one},
        {"a cancelled dialog changes nothing", [this] { Command(ID_FILE_OPEN); }, two + "/b.prn",
         one},
        {"Add after File > Open", [this] { Click(IDC_ADD); }, two + "/new.prn", two},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_fileRequests.clear();
        m_fileAnswers = {step.answer};
        step.run();
        ASSERT_EQ(m_fileRequests.size(), 1u);
        EXPECT_EQ(m_fileRequests[0].directory, step.startsIn);
    }

    // The real dialog shows that folder.
    MessageBoxHandler boxes = AfxSetMessageBoxHandler({});
    AfxInstallGuiHandlers();
    AfxSetMessageBoxHandler(std::move(boxes));
    QString shown;
    // The real file dialog is caught when it runs modally. The test reads the folder it shows and
    // rejects it, so no file is chosen.
    m_modal = [&shown](QDialog& dialog) {
        if (const auto* files = qobject_cast<QFileDialog*>(&dialog))
            shown = files->directory().absolutePath();
        return int(QDialog::Rejected);
    };
    Click(IDC_INS);
    EXPECT_EQ(shown, two);
}

} // namespace
