// The output form on real widgets: its state after start, the list editing rules, the
// block-size box, Print Setup, and Open replacing the list.
#include "form_test.h"

#include "platform/core/printerpair.h"

#include <QFileInfo>
#include <QListWidget>

namespace {

// Each case starts from a fresh list with its own selection, presses one button, and gives the
// file dialog at most one answer; a nullopt answer leaves the list as it was.
TEST_F(FormTest, AddInsAndDelFollowTheSelectionRules)
{
    struct Case
    {
        const char* name;
        QStringList before;
        int selected;
        int button;
        std::optional<QString> answer;
        QStringList after;
        int selectedAfter;
    };
    // The selection follows its entry: in "ins before the selection" the path goes in at index 1,
    // so "b" moves from 1 to 2 and stays selected. Del selects the entry that takes the deleted
    // one's place, or the new last entry when the last one goes.
    const Case cases[] = {
        {"add appends, selection kept", {"a", "b"}, 0, IDC_ADD, "/n", {"a", "b", "/n"}, 0},
        {"add of a path already listed", {"/n"}, -1, IDC_ADD, "/n", {"/n", "/n"}, -1},
        {"ins with nothing selected appends", {"a", "b"}, -1, IDC_INS, "/n", {"a", "b", "/n"}, -1},
        {"ins before the selection", {"a", "b", "c"}, 1, IDC_INS, "/n", {"a", "/n", "b", "c"}, 2},
        {"ins cancelled", {"a", "b"}, 1, IDC_INS, std::nullopt, {"a", "b"}, 1},
        {"del selects the next", {"a", "b", "c"}, 1, IDC_DEL, std::nullopt, {"a", "c"}, 1},
        {"del of the last selects the new last",
         {"a", "b", "c"},
         2,
         IDC_DEL,
         std::nullopt,
         {"a", "b"},
         1},
        {"del of the only entry", {"a"}, 0, IDC_DEL, std::nullopt, {}, -1},
        {"del with nothing selected", {"a", "b"}, -1, IDC_DEL, std::nullopt, {"a", "b"}, -1},
    };
    // One program serves every case, so each round clears the list before filling it.
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->m_list.ResetContent();
        Fill(c.before);
        View()->m_list.SetCurSel(c.selected);
        // The answer is set even for Del, but nothing reads it there: Del opens no file dialog.
        m_fileAnswers = {c.answer};
        Click(c.button);
        EXPECT_EQ(Entries(), c.after);
        EXPECT_EQ(View()->m_list.GetCurSel(), c.selectedAfter);
    }
    // Default title, every file listed, no existence check.
    ASSERT_EQ(m_fileRequests.size(), 5u) << "Del asks for no file";
    for (const FileDialogRequest& request : m_fileRequests) {
        EXPECT_EQ(request.title, "");
        EXPECT_EQ(request.filterName, "");
        EXPECT_FALSE(request.mustExist);
    }
}

// Blanks and tabs around the number are dropped and leading zeros are read as usual. Values past
// 32 bits are clamped to 4294967295. A sign is taken only as "+" before a nonzero number, so "+7"
// passes while "+0", "-5" and " -0" fail.
TEST_F(FormTest, BlockSizeTextsAreTakenOrRejected)
{
    struct Case
    {
        QString text;
        std::optional<DWORD> taken;
    };
    // In the last two cases, 30 blanks and "5" make 31 characters, so the digit counts. With 31
    // blanks the digit is the 32nd character, only blanks are left, and the text is rejected.
    const Case cases[] = {
        {"64", 64u},
        {"  64\t ", 64u},
        {"\t64", 64u},
        {"0", 0u},
        {"+7", 7u},
        {"99999999999", 4294967295u},
        {"4294967295", 4294967295u},
        {"007", 7u},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-5", std::nullopt},
        {" -0", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"+0", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        // Only the first 31 characters count.
        {QString(30, ' ') + "5", 5u},
        {QString(31, ' ') + "5", std::nullopt},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The box list is cleared and 33 is set before each case, so a rejection shows as 33 kept
        // and exactly one message box.
        m_boxes.boxes.clear();
        View()->m_blockSize = 33;
        BlockSizeBox()->setText(c.text);
        const bool taken = View()->UpdateData(true);
        EXPECT_EQ(taken, c.taken.has_value());
        EXPECT_EQ(View()->m_blockSize, c.taken.value_or(33));
        EXPECT_EQ(m_boxes.boxes.size(), c.taken ? 0u : 1u);
    }
}

// The text must stay selected and the focus must go back to the box. Fields read after the block
// size must keep their old values.
TEST_F(FormTest, ARejectedBlockSizePutsTheFocusBackWithItsTextSelected)
{
    ASSERT_TRUE(Start());
    // Focus checks mean something only in the active window, so the test waits for activation.
    Frame()->GetSafeHwnd()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()->GetSafeHwnd()));
    // The member and its label start out different: if reading went on past the rejected block
    // size, m_percent would become "typed".
    View()->m_percent = QStringLiteral("kept");
    qobject_cast<QLabel*>(Item(IDC_PERCENT))->setText(QStringLiteral("typed"));
    // The focus starts on Add, so the check below shows that the rejection moved it to the box.
    Item(IDC_ADD)->setFocus();
    BlockSizeBox()->setText(QStringLiteral("12abc"));
    EXPECT_FALSE(View()->UpdateData(true));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, "Please enter a positive integer.");
    EXPECT_EQ(m_boxes.boxes[0].caption, "Rawcast");
    EXPECT_EQ(QApplication::focusWidget(), BlockSizeBox());
    EXPECT_EQ(BlockSizeBox()->selectedText(), "12abc");
    EXPECT_EQ(View()->m_percent, "kept") << "the rows after the block size are skipped";
}

TEST_F(FormTest, ControlsAfterStart)
{
    // The expected list entry is the canonical path of the file written here.
    const QString file = QFileInfo(m_files.write("start.prn", 8)).canonicalFilePath();
    struct Case
    {
        const char* name;
        QByteArray profile;
        QStringList arguments;
        bool printer;
        QString port;
        QString blockSize;
        QStringList entries;
    };
    const Case cases[] = {
        {"first start", "", {}, true, kRawPort, "10", {}},
        {"stored block size", "[Default]\nBlockSize=64\n", {}, true, kRawPort, "64", {}},
        {"stored zero", "[Default]\nBlockSize=0\n", {}, true, kRawPort, "0", {}},
        {"started with a file", "", {file}, true, kRawPort, "10", {file}},
        {"no printer", "", {}, false, "", "10", {}},
        // A port stored in Latin-1: its byte is no text and is shown readably.
        {"stored port with a byte that is no UTF-8",
         "[Default]\nPrinter=cups,raw,caf\xe9\n",
         {},
         true,
         QStringLiteral("cups,raw,caf\\xE9"),
         "10",
         {}},
    };
    // The printer is copied before the loop, because the "no printer" case sets the spooler's
    // default to nullopt and later cases need it back.
    const PrinterInfo raw = *m_spooler.defaultPrinter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spooler.defaultPrinter = c.printer ? std::optional(raw) : std::nullopt;
        // Restart ends the previous program and writes this case's profile before starting, so no
        // case sees another's state.
        ASSERT_TRUE(Restart(c.profile, c.arguments));
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(View()->m_list.GetCurSel(), -1);
        EXPECT_EQ(Label(IDC_TARGET_PORT), c.port);
        EXPECT_EQ(BlockSizeBox()->text(), c.blockSize);
        EXPECT_EQ(Bar()->minimum(), 0);
        EXPECT_EQ(Bar()->maximum(), 100);
        EXPECT_EQ(Bar()->value(), 0);
        EXPECT_EQ(Label(IDC_PERCENT), "");
        // All four buttons are enabled even with an empty list and nothing selected.
        for (int id : {IDC_ADD, IDC_INS, IDC_DEL, IDC_OUTPUT})
            EXPECT_TRUE(Item(id)->isEnabled()) << id;
        EXPECT_TRUE(m_boxes.boxes.empty());
    }
}

TEST_F(FormTest, PrintSetupRefreshesPortEditAndLabelsOnOkAndOnCancel)
{
    const PrinterInfo other =
        CupsDestination(QStringLiteral("other"), QStringLiteral("ipp://10.0.0.7/printers/other"));
    const QString otherPort = QStringLiteral("cups,other,ipp://10.0.0.7/printers/other");
    struct Case
    {
        const char* name;
        int answer;
        const PrinterInfo* handedBack; // null: the dialog leaves the pair as it was
        QString port;
    };
    // The cases run in order on one program, so each starts from the pair the case before left. A
    // pair handed back counts even on Cancel: case two shows "other", and case three's OK with
    // nothing handed back keeps "other".
    const Case cases[] = {
        {"cancel, pair left", IDCANCEL, nullptr, kRawPort},
        {"cancel, other pair handed back", IDCANCEL, &other, otherPort},
        {"ok, pair left", IDOK, nullptr, otherPort},
        {"ok, first printer again", IDOK, &*m_spooler.defaultPrinter, kRawPort},
    };
    WriteProfile("[Default]\nBlockSize=20\n");
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda captures the case by reference and stands in for the print dialog. It builds
        // a real device-names and mode pair for the handed-back printer.
        m_printDialog = [&](PRINTDLG& pd) {
            if (c.handedBack) {
                HGLOBAL names = nullptr;
                HGLOBAL mode = nullptr;
                EXPECT_TRUE(AfxCreatePrinterPair(m_spooler, *c.handedBack, 0, &names, &mode));
                pd.hDevNames = names;
                pd.hDevMode = mode;
            }
            return c.answer;
        };
        // The typed 64 and the "stale" labels must all be overwritten: the port from the pair, the
        // box from the stored 20, and the percent label cleared.
        BlockSizeBox()->setText(QStringLiteral("64"));
        LabelWidget(IDC_TARGET_PORT)->setText(QStringLiteral("stale"));
        LabelWidget(IDC_PERCENT)->setText(QStringLiteral("stale"));
        // The run counter shows that the dialog opened exactly once for each command.
        const int runs = m_printDialogRuns;
        Command(ID_FILE_PRINT_SETUP);
        EXPECT_EQ(m_printDialogRuns, runs + 1);
        EXPECT_EQ(Label(IDC_TARGET_PORT), c.port);
        EXPECT_EQ(View()->m_port, c.port);
        EXPECT_EQ(BlockSizeBox()->text(), "20") << "the typed text is not taken";
        EXPECT_EQ(Label(IDC_PERCENT), "");
    }
    EXPECT_TRUE(m_boxes.boxes.empty());
}

// Each case restarts on a stored 20 and types 64. At exit the profile must hold the block size a
// job took: Print Setup and moving the focus take nothing, Output does. The line must come right
// after the section header.
TEST_F(FormTest, OnlyABlockSizeAJobTookIsStoredAtExit)
{
    struct Case
    {
        const char* name;
        std::function<void()> after; // what happens after 64 has been typed
        QString shown;
        QString stored;
    };
    const Case cases[] = {
        {"print setup shows the old value again", [this] { Command(ID_FILE_PRINT_SETUP); }, "20",
         "BlockSize=20\n"},
        {"leaving the box takes nothing", [this] { Item(IDC_ADD)->setFocus(); }, "64",
         "BlockSize=20\n"},
        {"output takes it, even on an empty list", [this] { Click(IDC_OUTPUT); }, "64",
         "BlockSize=64\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Restart("[Default]\nBlockSize=20\n"));
        BlockSizeBox()->setFocus();
        BlockSizeBox()->setText(QStringLiteral("64"));
        c.after();
        EXPECT_EQ(BlockSizeBox()->text(), c.shown);
        Exit();
        EXPECT_TRUE(ProfileText().startsWith("[Default]\n" + c.stored))
            << ProfileText().toStdString();
    }
    // Output on an empty list takes the value without starting any job.
    EXPECT_TRUE(m_spooler.calls.filter("StartDocPrinter").isEmpty()) << "no job ran";
}

TEST_F(FormTest, AnOpenRefillsTheListAndAReopenOfItsOwnPathKeepsIt)
{
    const QString first = QFileInfo(m_files.write("first.prn", 8)).canonicalFilePath();
    const QString second = QFileInfo(m_files.write("second.prn", 8)).canonicalFilePath();
    ASSERT_TRUE(Start({first}));
    ASSERT_EQ(Entries(), QStringList{first});
    // Add appends "/added/one" and uses the first answer. Ins at selection 0 then puts
    // "/added/two" in front of the started file.
    m_fileAnswers = {QStringLiteral("/added/one"), QStringLiteral("/added/two")};
    Click(IDC_ADD);
    View()->m_list.SetCurSel(0);
    Click(IDC_INS);
    ASSERT_EQ(Entries(), (QStringList{"/added/two", first, "/added/one"}));

    // Another path: the document's list replaces the edited one, nothing selected.
    m_fileAnswers = {second};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Entries(), QStringList{second});
    EXPECT_EQ(View()->m_list.GetCurSel(), -1);

    // The document's own path again: the list box stays as edited.
    m_fileAnswers = {QStringLiteral("/added/three")};
    Click(IDC_ADD);
    View()->m_list.SetCurSel(1);
    m_fileAnswers = {second};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Entries(), (QStringList{second, "/added/three"}));
    EXPECT_EQ(View()->m_list.GetCurSel(), 1);
    EXPECT_EQ(Doc()->m_files, QStringList{second});
    // An empty answer queue shows that every Add and Open used exactly one answer.
    EXPECT_TRUE(m_fileAnswers.empty());
}

} // namespace
