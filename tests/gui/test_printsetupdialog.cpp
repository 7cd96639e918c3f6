// The Print Setup dialog on real widgets (offscreen): opened on the current printer,
// OK hands back a new pair of the chosen printer, Cancel the pair unchanged.
#include "platform/core/devnames.h"
#include "platform/core/printerpair.h"
#include "platform/core/strings.h"
#include "platform/core/winappcore.h"
#include "platform/gui/directprinterdialog.h"
#include "platform/gui/printsetupdialog.h"
#include "platform/gui/wnd.h"
#include "support/app_fixture.h"
#include "support/recording_spooler.h"
#include "support/test_env.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>
#include <gtest/gtest.h>

namespace {

PrinterInfo Destination(const QString& name, const QString& port, bool isDefault = false)
{
    PrinterInfo info = CupsDestination(name, port);
    info.makeModel = QStringLiteral("Local Raw Printer");
    info.location = QStringLiteral("Room ") + name;
    info.status = QStringLiteral("idle");
    info.isDefault = isDefault;
    return info;
}

class PrintSetupDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    PrintSetupDialogTest()
    {
        AfxSetResourceLanguage(ResourceLanguage::English);
        spooler.destinations = {
            Destination(QStringLiteral("alpha"), QStringLiteral("socket://127.0.0.1:9100"), true),
            Destination(QStringLiteral("beta"),
                        QStringLiteral("ipp://bob:hunter2@host/printers/beta")),
            Destination(QStringLiteral("gamma/draft"), QStringLiteral("socket://127.0.0.1:9102")),
        };
        spooler.destinations[1].port = QStringLiteral("ipp://bob:***@host/printers/beta");
    }
    ~PrintSetupDialogTest() override
    {
        GlobalFree(m_names);
        GlobalFree(m_mode);
    }

    // pd holding an explicit pair for the device.
    PRINTDLG PairFor(const QByteArray& device)
    {
        m_names = CreateDevNames("cups", device, "socket://old", 0);
        m_mode = AfxCreateDevMode(spooler, QString::fromUtf8(device));
        PRINTDLG pd;
        pd.hDevNames = m_names;
        pd.hDevMode = m_mode;
        return pd;
    }

    // Answers the dialog, shown without a nested loop, with act(); returns its result.
    int Run(PRINTDLG& pd, std::function<void(CPrintSetupDialog&)> act)
    {
        const ModalDialogHandler previous = AfxSetModalDialogHandler([&](QDialog& dialog) {
            act(static_cast<CPrintSetupDialog&>(dialog));
            return dialog.result();
        });
        const int result = DoPrintSetupDialog(pd);
        AfxSetModalDialogHandler(previous);
        return result;
    }
    template <typename Dialog>
    static void Click(Dialog& dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.GetButtons()->button(which)->click();
    }
    // Every row, its cells joined by "|".
    static QStringList Rows(CPrintSetupDialog& dialog)
    {
        QStringList rows;
        QTreeWidget* list = dialog.GetPrinterList();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < CPrintSetupDialog::ColumnCount; ++column)
                cells << list->topLevelItem(row)->text(column);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QString SelectedName(CPrintSetupDialog& dialog)
    {
        const auto printer = dialog.GetSelectedPrinter();
        return printer ? printer->name : QString();
    }

    RecordingSpooler spooler;
    ScopedSpooler m_scoped{spooler};
    HGLOBAL m_names = nullptr;
    HGLOBAL m_mode = nullptr;
};

TEST_F(PrintSetupDialogTest, ListsEveryDestinationAndOpensOnTheCurrentPrinter)
{
    PRINTDLG pd = PairFor("gamma/draft");
    QString selected;
    QStringList rows;
    QString title;
    const int result = Run(pd, [&](CPrintSetupDialog& dialog) {
        title = dialog.windowTitle();
        selected = SelectedName(dialog);
        rows = Rows(dialog);
        Click(dialog, QDialogButtonBox::Cancel);
    });

    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(title, QStringLiteral("Print Setup"));
    EXPECT_EQ(selected, QStringLiteral("gamma/draft"));
    EXPECT_EQ(rows,
              QStringList({
                  "alpha (Default)|Local Raw Printer|idle|Room alpha|socket://127.0.0.1:9100",
                  "beta|Local Raw Printer|idle|Room beta|ipp://bob:***@host/printers/beta",
                  "gamma/draft|Local Raw Printer|idle|Room gamma/draft|socket://127.0.0.1:9102",
              }));
}

TEST_F(PrintSetupDialogTest, WithoutACurrentPrinterTheDefaultIsSelected)
{
    for (const QByteArray& current : {QByteArray(), QByteArray("removed-queue")}) {
        SCOPED_TRACE(current.constData());
        PRINTDLG pd;
        if (!current.isEmpty())
            pd = PairFor(current);
        QString selected;
        Run(pd, [&](CPrintSetupDialog& dialog) {
            selected = SelectedName(dialog);
            Click(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(selected, QStringLiteral("alpha"));
    }
}

TEST_F(PrintSetupDialogTest, OkHandsBackANewPairOfTheChosenPrinter)
{
    for (const char* chosen : {"beta", "alpha"}) {
        SCOPED_TRACE(chosen);
        PRINTDLG pd = PairFor("gamma/draft");
        const int result = Run(pd, [&](CPrintSetupDialog& dialog) {
            ASSERT_TRUE(dialog.SelectPrinter(QString::fromUtf8(chosen)));
            Click(dialog, QDialogButtonBox::Ok);
        });

        EXPECT_EQ(result, IDOK);
        ASSERT_NE(pd.hDevNames, m_names);
        ASSERT_NE(pd.hDevMode, m_mode);
        const auto names = ReadDevNames(pd.hDevNames);
        ASSERT_TRUE(names);
        EXPECT_EQ(names->driver, "cups");
        EXPECT_EQ(names->device, chosen);
        // The default destination keeps following the system's default, as a system
        // print dialog hands it back; another choice is explicit.
        EXPECT_EQ(names->wDefault, std::strcmp(chosen, "alpha") == 0 ? DN_DEFAULTPRN : 0);
        {
            const CGlobalLock mode(pd.hDevMode);
            EXPECT_EQ(DevModeDeviceName(mode.data(), mode.size()), QString::fromUtf8(chosen));
        }
        // The blocks handed in are the application's to free, not the dialog's.
        EXPECT_EQ(GlobalSize(m_names), std::size_t(8 + 5 + 12 + 13));
        GlobalFree(pd.hDevNames);
        GlobalFree(pd.hDevMode);
        m_names = GlobalFree(m_names);
        m_mode = GlobalFree(m_mode);
    }
}

TEST_F(PrintSetupDialogTest, CancelAndFailuresHandBackThePairUnchanged)
{
    struct Case
    {
        const char* what;
        bool ok;
        QStringList openable;
    };
    const Case cases[] = {
        {"Cancel after choosing another printer", false, {}},
        {"OK on a printer that cannot be opened", true, {QStringLiteral("gamma/draft")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PRINTDLG pd = PairFor("gamma/draft");
        spooler.printers = c.openable;
        const int result = Run(pd, [&](CPrintSetupDialog& dialog) {
            dialog.SelectPrinter(QStringLiteral("beta"));
            Click(dialog, c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(pd.hDevNames, m_names);
        EXPECT_EQ(pd.hDevMode, m_mode);
        EXPECT_EQ(spooler.openHandles, 0);
        m_names = GlobalFree(m_names);
        m_mode = GlobalFree(m_mode);
    }
}

TEST_F(PrintSetupDialogTest, NoPrinterLeavesNothingToAccept)
{
    spooler.destinations.clear();
    bool okEnabled = true;
    bool noneShown = false;
    PRINTDLG pd;
    const int result = Run(pd, [&](CPrintSetupDialog& dialog) {
        okEnabled = dialog.GetButtons()->button(QDialogButtonBox::Ok)->isEnabled();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            noneShown =
                noneShown || (label->text() == QStringLiteral("No printers are installed.") &&
                              label->isVisible());
        dialog.accept(); // even a forced accept hands back nothing new
    });
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(noneShown);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(pd.hDevNames, nullptr);
}

TEST_F(PrintSetupDialogTest, JapaneseTexts)
{
    AfxSetResourceLanguage(ResourceLanguage::Japanese);
    QString title;
    QString defaultRow;
    QString cancel;
    PRINTDLG pd;
    Run(pd, [&](CPrintSetupDialog& dialog) {
        title = dialog.windowTitle();
        defaultRow = dialog.GetPrinterList()->topLevelItem(0)->text(0);
        cancel = dialog.GetButtons()->button(QDialogButtonBox::Cancel)->text();
        dialog.reject();
    });
    AfxSetResourceLanguage(ResourceLanguage::English);
    EXPECT_EQ(title, QStringLiteral("ﾌﾟﾘﾝﾀの設定"));
    EXPECT_EQ(defaultRow, QStringLiteral("alpha (通常使うﾌﾟﾘﾝﾀ)"));
    EXPECT_EQ(cancel, QStringLiteral("ｷｬﾝｾﾙ"));
}

TEST_F(PrintSetupDialogTest, InstalledAsTheApplicationsPrintSetupDialog)
{
    CWinAppCore app;
    spooler.defaultPrinter = spooler.destinations[0];
    AfxInstallPrintSetupDialog();
    QString openedOn;
    const ModalDialogHandler previous = AfxSetModalDialogHandler([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CPrintSetupDialog&>(shown);
        openedOn = SelectedName(dialog);
        dialog.SelectPrinter(QStringLiteral("gamma/draft"));
        Click(dialog, QDialogButtonBox::Ok);
        return dialog.result();
    });

    app.OnFilePrintSetup();
    AfxSetModalDialogHandler(previous);
    AfxSetPrintDialogHandler(nullptr);

    EXPECT_EQ(openedOn, QStringLiteral("alpha"));
    const auto names = ReadDevNames(app.m_hDevNames);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->device, "gamma/draft");
    EXPECT_EQ(names->wDefault, 0);
    EXPECT_EQ(GlobalFlags(app.m_hDevNames), 0u);
}

TEST_F(PrintSetupDialogTest, OnlyTheDefaultPrinterChosenWithOkFollowsTheSystemsDefault)
{
    struct Case
    {
        const char* chosen;
        const char* afterTheDefaultChanged;
    };
    const Case cases[] = {{"alpha", "beta"}, {"gamma/draft", "gamma/draft"}};
    AfxInstallPrintSetupDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        CWinAppCore app;
        spooler.defaultPrinter = spooler.destinations[0];
        const ModalDialogHandler previous = AfxSetModalDialogHandler([&](QDialog& shown) {
            auto& dialog = dynamic_cast<CPrintSetupDialog&>(shown);
            dialog.SelectPrinter(QString::fromUtf8(c.chosen));
            Click(dialog, QDialogButtonBox::Ok);
            return dialog.result();
        });
        app.OnFilePrintSetup();
        AfxSetModalDialogHandler(previous);

        // lpadmin -d beta
        spooler.defaultPrinter = spooler.destinations[1];
        spooler.destinations[0].isDefault = false;
        spooler.destinations[1].isDefault = true;
        PRINTDLG pd;
        ASSERT_TRUE(app.GetPrinterDeviceDefaults(pd));
        const auto names = ReadDevNames(pd.hDevNames);
        ASSERT_TRUE(names);
        EXPECT_EQ(names->device, c.afterTheDefaultChanged);
        spooler.destinations[0].isDefault = true;
        spooler.destinations[1].isDefault = false;
    }
    AfxSetPrintDialogHandler(nullptr);
}

} // namespace

namespace {

// Direct printers: listed below the destinations, added and removed through the modal seam
// (the add dialog is a modal dialog of its own), chosen without contacting them.
class DirectPrinterSetupTest : public PrintSetupDialogTest
{
protected:
    DirectPrinterSetupTest()
    {
        direct.Add({"label", "socket://10.0.0.5"});
        direct.Add({"office", "ipp://bob:hunter2@host/ipp/print"});
    }
    // Answers Print Setup with onSetup and the add dialog with onAdd.
    int RunDirect(PRINTDLG& pd, std::function<void(CPrintSetupDialog&)> onSetup,
                  std::function<void(CDirectPrinterDialog&)> onAdd = {})
    {
        const ModalDialogHandler previous = AfxSetModalDialogHandler([&](QDialog& dialog) {
            if (auto* add = dynamic_cast<CDirectPrinterDialog*>(&dialog))
                onAdd(*add);
            else
                onSetup(static_cast<CPrintSetupDialog&>(dialog));
            return dialog.result();
        });
        const int result = DoPrintSetupDialog(pd, nullptr, &direct);
        AfxSetModalDialogHandler(previous);
        return result;
    }
    static void Type(CDirectPrinterDialog& add, const QString& name, const QString& uri)
    {
        add.GetNameEdit()->setText(name);
        add.GetUriEdit()->setText(uri);
    }
    static bool OkEnabled(QDialogButtonBox* buttons)
    {
        return buttons->button(QDialogButtonBox::Ok)->isEnabled();
    }

    CDirectPrinterList direct;
    TempFiles files;
};

TEST_F(DirectPrinterSetupTest, ListedBelowTheDestinationsAndChosenWithoutContactingThem)
{
    HGLOBAL names = nullptr;
    HGLOBAL mode = nullptr;
    ASSERT_TRUE(AfxCreateDirectPrinterPair(*direct.Find("office"), 0, &names, &mode));
    PRINTDLG pd;
    pd.hDevNames = names;
    pd.hDevMode = mode;
    QStringList rows;
    QString openedOn;
    bool removable = false;
    spooler.calls.clear();
    const int result = RunDirect(pd, [&](CPrintSetupDialog& dialog) {
        rows = Rows(dialog);
        openedOn = SelectedName(dialog);
        removable = dialog.GetRemoveButton()->isEnabled();
        dialog.SelectPrinter("label", "direct");
        Click(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(rows.mid(3), (QStringList{"label|direct|||socket://10.0.0.5",
                                        "office|direct|||ipp://bob:***@host/ipp/print"}));
    EXPECT_EQ(openedOn, "office");
    EXPECT_TRUE(removable);
    EXPECT_FALSE(spooler.calls.join(' ').contains("OpenPrinter")) << "no printer was contacted";
    const auto chosen = ReadDevNames(pd.hDevNames);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->driver, "direct");
    EXPECT_EQ(chosen->device, "label");
    EXPECT_EQ(chosen->port, "socket://10.0.0.5");
    EXPECT_EQ(chosen->wDefault, 0);
    {
        const CGlobalLock chosenMode(pd.hDevMode);
        EXPECT_EQ(DevModeDeviceName(chosenMode.data(), chosenMode.size()), "socket://10.0.0.5");
    }
    GlobalFree(pd.hDevNames);
    GlobalFree(pd.hDevMode);
    GlobalFree(names);
    GlobalFree(mode);
}

// Add checks what is typed and shows why OK is not yet possible; an added printer is the
// list's at once, whatever Print Setup ends with. Remove takes the chosen direct printer.
TEST_F(DirectPrinterSetupTest, AddAndRemove)
{
    const QString regular = files.write("labels.prn", 10);
    struct Step
    {
        QString name;
        QString uri;
        QString problem;
    };
    const Step steps[] = {
        {"", "", "Enter a name for the printer."},
        {"a,b", "socket://10.0.0.9",
         "A printer's name cannot contain a comma or a control character."},
        {"alpha", "socket://10.0.0.9", "A printer named \"alpha\" already exists."},
        {"label", "socket://10.0.0.9", "A printer named \"label\" already exists."},
        {"dock", "", "Enter the printer's URI."},
        {"dock", "socket://10.0.0.9/x",
         "\"socket://10.0.0.9/x\" is not the URI of a direct printer."},
        {"dock", regular, regular + " is not a character device: nothing is written to it."},
        {" dock ", " socket://10.0.0.9:9101 ", ""},
    };
    QString title;
    QString placeholder;
    QStringList problems;
    QList<bool> okStates;
    QStringList rowsAfterAdd;
    QString selectedAfterAdd;
    PRINTDLG pd;
    const int result = RunDirect(
        pd,
        [&](CPrintSetupDialog& dialog) {
            EXPECT_FALSE(dialog.GetRemoveButton()->isEnabled()) << "alpha is no direct printer";
            dialog.GetAddButton()->click();
            rowsAfterAdd = Rows(dialog);
            selectedAfterAdd = SelectedName(dialog);
            Click(dialog, QDialogButtonBox::Cancel);
        },
        [&](CDirectPrinterDialog& add) {
            title = add.windowTitle();
            placeholder = add.GetUriEdit()->placeholderText();
            for (const Step& step : steps) {
                Type(add, step.name, step.uri);
                problems << add.GetProblem();
                okStates << OkEnabled(add.GetButtons());
            }
            Click(add, QDialogButtonBox::Ok);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(title, "Add Direct Printer");
    EXPECT_EQ(placeholder, "socket://192.168.1.20:9100");
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(problems[i], steps[i].problem);
        EXPECT_EQ(okStates[i], steps[i].problem.isEmpty());
    }
    EXPECT_EQ(rowsAfterAdd.last(), "dock|direct|||socket://10.0.0.9:9101");
    EXPECT_EQ(selectedAfterAdd, "dock");
    ASSERT_TRUE(direct.Find("dock"));
    EXPECT_EQ(direct.Find("dock")->uri, "socket://10.0.0.9:9101");

    // Cancel in the add dialog adds nothing; Remove takes the chosen one.
    RunDirect(
        pd,
        [&](CPrintSetupDialog& dialog) {
            dialog.GetAddButton()->click();
            dialog.SelectPrinter("label", "direct");
            dialog.GetRemoveButton()->click();
            EXPECT_FALSE(dialog.GetRemoveButton()->isEnabled());
            Click(dialog, QDialogButtonBox::Cancel);
        },
        [&](CDirectPrinterDialog& add) {
            Type(add, "never", "socket://10.0.0.1");
            Click(add, QDialogButtonBox::Cancel);
        });
    QStringList left;
    for (const DirectPrinter& printer : direct.Printers())
        left << printer.name;
    EXPECT_EQ(left, (QStringList{"office", "dock"}));
    EXPECT_EQ(pd.hDevNames, nullptr);
}

TEST_F(DirectPrinterSetupTest, JapaneseTexts)
{
    AfxSetResourceLanguage(ResourceLanguage::Japanese);
    QStringList buttons;
    QString title;
    QStringList labels;
    QString problem;
    PRINTDLG pd;
    RunDirect(
        pd,
        [&](CPrintSetupDialog& dialog) {
            buttons << dialog.GetAddButton()->text() << dialog.GetRemoveButton()->text();
            dialog.GetAddButton()->click();
            dialog.reject();
        },
        [&](CDirectPrinterDialog& add) {
            title = add.windowTitle();
            for (const QLabel* label : add.findChildren<QLabel*>())
                labels << label->text();
            Type(add, "label", "socket://10.0.0.9");
            problem = add.GetProblem();
            add.reject();
        });
    AfxSetResourceLanguage(ResourceLanguage::English);
    EXPECT_EQ(buttons, (QStringList{"ﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀの追加(&A)...", "削除(&R)"}));
    EXPECT_EQ(title, "ﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀの追加");
    EXPECT_TRUE(labels.contains("名前(&N):"));
    EXPECT_TRUE(labels.contains("URI(&U):"));
    EXPECT_TRUE(labels.contains("ﾌﾟﾘﾝﾀの名前を入力してください。"));
    EXPECT_TRUE(labels.contains("socket://ﾎｽﾄ[:ﾎﾟｰﾄ]  (AppSocket、ﾎﾟｰﾄを省略すると 9100)\n"
                                "ipp://ﾎｽﾄ[:ﾎﾟｰﾄ]/ﾊﾟｽ  または  ipps://ﾎｽﾄ[:ﾎﾟｰﾄ]/ﾊﾟｽ\n"
                                "ｷｬﾗｸﾀ ﾃﾞﾊﾞｲｽ: /dev/usb/lp0, file:/dev/ttyS0"));
    EXPECT_EQ(problem, "\"label\" という名前のﾌﾟﾘﾝﾀは既にあります。");
}

} // namespace
