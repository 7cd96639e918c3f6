/*
 * Builds and runs the Print Setup dialog over the spooler's printers and the shared direct printer
 * list. FillList rebuilds m_printers as the system entries followed by the direct ones. Every row
 * stores its position in m_printers, which SelectPrinter and GetSelectedPrinter read back. Adding
 * or removing a direct printer changes the shared list at once, then refills the rows and
 * refreshes the buttons through OnSelectionChanged. DoPrintSetupDialog reads the current device
 * and driver from pd, runs the dialog and, on OK, makes a new DEVNAMES and DEVMODE pair for the
 * chosen printer.
 */
#include "platform/gui/printsetupdialog.h"

#include "platform/core/devnames.h"
#include "platform/core/printerpair.h"
#include "platform/core/strings.h"
#include "platform/core/winappcore.h"
#include "platform/gui/directprinterdialog.h"
#include "platform/gui/wnd.h"
#include "res/resource.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The role under which each row's name cell keeps its index into m_printers. Selection code reads
// the printer through this index, not through the row number.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

CPrintSetupDialog::CPrintSetupDialog(std::vector<PrinterInfo> printers,
                                     CDirectPrinterList& directPrinters,
                                     const QString& currentDevice, const QString& currentDriver,
                                     QWidget* parent)
    : QDialog(parent), m_system(std::move(printers)), m_direct(directPrinters)
{
    setWindowTitle(AfxLoadString(IDS_PRINT_SETUP_TITLE));

    auto* label = new QLabel(AfxLoadString(IDS_PRINT_SETUP_PRINTER), this);
    m_list = new QTreeWidget(this);
    label->setBuddy(m_list);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels(
        {AfxLoadString(IDS_PRINT_SETUP_NAME), AfxLoadString(IDS_PRINT_SETUP_DRIVER),
         AfxLoadString(IDS_PRINT_SETUP_STATUS), AfxLoadString(IDS_PRINT_SETUP_LOCATION),
         AfxLoadString(IDS_PRINT_SETUP_URI)});
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);

    m_none = new QLabel(AfxLoadString(IDS_PRINT_SETUP_NONE), this);

    m_add = new QPushButton(AfxLoadString(IDS_DIRECT_ADD), this);
    m_remove = new QPushButton(AfxLoadString(IDS_DIRECT_REMOVE), this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(AfxLoadString(IDS_DIALOG_OK));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(AfxLoadString(IDS_DIALOG_CANCEL));

    auto* direct = new QHBoxLayout;
    direct->addWidget(m_add);
    direct->addWidget(m_remove);
    direct->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(m_none);
    layout->addLayout(direct);
    layout->addWidget(m_buttons);
    resize(640, 320);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &CPrintSetupDialog::OnAddDirectPrinter);
    connect(m_remove, &QPushButton::clicked, this, &CPrintSetupDialog::OnRemoveDirectPrinter);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            &CPrintSetupDialog::OnSelectionChanged);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);

    // The current printer is looked for first. When it is not listed, the first default
    // destination is selected; when neither is found, nothing is selected and OK stays disabled.
    FillList();
    if (!SelectPrinter(currentDevice, currentDriver)) {
        for (const PrinterInfo& printer : m_printers) {
            if (printer.isDefault) {
                SelectPrinter(printer.name, printer.driver);
                break;
            }
        }
    }
    // Sets the OK and Remove buttons for the first time, also when no row got selected and so no
    // selection signal came.
    OnSelectionChanged();
}

void CPrintSetupDialog::FillList()
{
    // Rebuilt from the saved system list each time, so a refill after adding or removing shows the
    // direct list as it is now.
    m_printers = m_system;
    for (const DirectPrinter& printer : m_direct.Printers())
        m_printers.push_back(DirectPrinterInfo(printer));

    // clear also drops the selection, so every caller selects again and refreshes the buttons
    // after a refill.
    m_list->clear();
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        const PrinterInfo& printer = m_printers[i];
        auto* item = new QTreeWidgetItem(m_list);
        // The default destination's name goes through the IDS_PRINT_SETUP_DEFAULT text and is also
        // set in bold.
        item->setText(ColumnName, printer.isDefault
                                      ? AfxLoadString(IDS_PRINT_SETUP_DEFAULT).arg(printer.name)
                                      : printer.name);
        item->setText(ColumnDriver, printer.makeModel);
        item->setText(ColumnStatus, printer.status);
        item->setText(ColumnLocation, printer.location);
        item->setText(ColumnUri, printer.port);
        item->setData(ColumnName, kIndexRole, int(i));
        if (printer.isDefault) {
            QFont bold = item->font(ColumnName);
            bold.setBold(true);
            item->setFont(ColumnName, bold);
        }
    }
    for (int column = 0; column < ColumnCount; ++column)
        m_list->resizeColumnToContents(column);
    // The "none" label shows only while the list is empty.
    m_none->setVisible(m_printers.empty());
}

bool CPrintSetupDialog::SelectPrinter(const QString& name, const QString& driver)
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        const PrinterInfo& printer =
            m_printers[std::size_t(item->data(ColumnName, kIndexRole).toInt())];
        // An empty driver matches any printer of that name, so the first such row wins. With a
        // driver, name and driver must both agree.
        if (printer.name == name && (driver.isEmpty() || printer.driver == driver)) {
            m_list->setCurrentItem(item);
            m_list->scrollToItem(item);
            return true;
        }
    }
    return false;
}

std::optional<PrinterInfo> CPrintSetupDialog::GetSelectedPrinter() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // Single selection makes the first selected row the only one. The entry is returned by value,
    // so it stays valid after a refill.
    return m_printers[std::size_t(selected.first()->data(ColumnName, kIndexRole).toInt())];
}

void CPrintSetupDialog::OnSelectionChanged()
{
    const std::optional<PrinterInfo> selected = GetSelectedPrinter();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(selected.has_value());
    // Remove is only for direct printers, which are told apart by their driver string.
    m_remove->setEnabled(selected && selected->driver == kDirectDriver);
}

void CPrintSetupDialog::OnAddDirectPrinter()
{
    // Every listed name, system or direct, is passed to the add dialog as already taken.
    QStringList taken;
    for (const PrinterInfo& printer : m_printers)
        taken << printer.name;
    CDirectPrinterDialog dialog(taken, this);
    // Nothing is added on Cancel, or when the dialog still reports a problem.
    if (AfxRunModal(dialog) != QDialog::Accepted || !dialog.GetProblem().isEmpty())
        return;
    const DirectPrinter printer = dialog.GetPrinter();
    // A failed Add leaves both the shared list and the rows as they were.
    if (!m_direct.Add(printer))
        return;
    FillList();
    // Selecting by name with the direct driver keeps a system printer of the same name from being
    // picked.
    SelectPrinter(printer.name, kDirectDriver);
    OnSelectionChanged();
}

void CPrintSetupDialog::OnRemoveDirectPrinter()
{
    const std::optional<PrinterInfo> selected = GetSelectedPrinter();
    if (!selected || selected->driver != kDirectDriver)
        return;
    // The shared list changes now, and a later Cancel on this dialog does not bring the printer
    // back.
    m_direct.Remove(selected->name);
    FillList();
    OnSelectionChanged();
}

int DoPrintSetupDialog(PRINTDLG& pd, QWidget* parent, CDirectPrinterList* directPrinters)
{
    // An empty local list is used when no list is passed and there is no application core.
    // Anything added to it is gone when this call returns.
    CDirectPrinterList none;
    if (!directPrinters)
        directPrinters = AfxGetAppCore() ? &AfxGetAppCore()->m_directPrinters : &none;
    CSpooler& spooler = AfxGetSpooler();
    // The pair's device and driver are read as UTF-8. Without a readable pair both strings are
    // empty, and the dialog falls back to the default destination.
    const std::optional<DevNamesStrings> current = ReadDevNames(pd.hDevNames);
    CPrintSetupDialog dialog(spooler.EnumPrinters(), *directPrinters,
                             current ? QString::fromUtf8(current->device) : QString(),
                             current ? QString::fromUtf8(current->driver) : QString(), parent);

    const int result = AfxRunModal(dialog);
    if (result != QDialog::Accepted)
        return IDCANCEL;
    // An accepted dialog with no selected printer still gives IDCANCEL.
    const std::optional<PrinterInfo> chosen = dialog.GetSelectedPrinter();
    if (!chosen)
        return IDCANCEL;
    // As a system print dialog does: the default printer, chosen here, keeps following the
    // system's default; any other choice stays when the default changes.
    HGLOBAL devNames = nullptr;
    HGLOBAL devMode = nullptr;
    if (chosen->driver == kDirectDriver) {
        // Chosen without contacting it: the URI is all there is to a direct printer.
        const DirectPrinter* printer = directPrinters->Find(chosen->name);
        // A direct printer no longer in the list, or a pair that cannot be made, cancels and
        // leaves pd alone.
        if (!printer || !AfxCreateDirectPrinterPair(*printer, 0, &devNames, &devMode))
            return IDCANCEL;
    } else if (!AfxCreatePrinterPair(spooler, *chosen, chosen->isDefault ? DN_DEFAULTPRN : 0,
                                     &devNames, &devMode)) {
        return IDCANCEL;
    }
    // pd is written only here, after a pair was made, so every failure above leaves its old
    // handles.
    pd.hDevNames = devNames;
    pd.hDevMode = devMode;
    return IDOK;
}

void AfxInstallPrintSetupDialog()
{
    // Each Print Setup request opens the dialog over the main widget with the application's direct
    // printers.
    AfxSetPrintDialogHandler(
        [](PRINTDLG& pd) { return DoPrintSetupDialog(pd, AfxGetMainWidget()); });
}
