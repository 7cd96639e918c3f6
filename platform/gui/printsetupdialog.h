#pragma once

#include "platform/core/directprinters.h"
#include "platform/core/printdlg.h"
#include "platform/core/spooler.h"

#include <QDialog>
#include <optional>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The Print Setup dialog: the CUPS destinations with their driver, status, location and
// device URI, the default marked, and below them the direct printers ("direct" as driver),
// opened on the current printer. Direct printers are added (CDirectPrinterDialog, run
// through AfxRunModal) and removed here at once, whether the dialog then ends with OK or
// Cancel.
class CPrintSetupDialog : public QDialog
{
    Q_OBJECT

public:
    enum Column
    {
        ColumnName,
        ColumnDriver,
        ColumnStatus,
        ColumnLocation,
        ColumnUri,
        ColumnCount
    };

    // currentDevice, currentDriver: the device and driver strings of the current selection;
    // when no printer is that one, the default destination is selected.
    CPrintSetupDialog(std::vector<PrinterInfo> printers, CDirectPrinterList& directPrinters,
                      const QString& currentDevice, const QString& currentDriver = QString(),
                      QWidget* parent = nullptr);

    // Selects the printer of that name (and driver, unless empty); false when there is none.
    bool SelectPrinter(const QString& name, const QString& driver = QString());
    // The printer chosen in the list, if any.
    std::optional<PrinterInfo> GetSelectedPrinter() const;

    QTreeWidget* GetPrinterList() const { return m_list; }
    QDialogButtonBox* GetButtons() const { return m_buttons; }
    QPushButton* GetAddButton() const { return m_add; }
    QPushButton* GetRemoveButton() const { return m_remove; }

private:
    void OnAddDirectPrinter();
    void OnRemoveDirectPrinter();
    void FillList();
    void OnSelectionChanged();

    std::vector<PrinterInfo> m_system; // the CUPS destinations
    CDirectPrinterList& m_direct;
    std::vector<PrinterInfo> m_printers; // as listed: the system's, then the direct ones
    QTreeWidget* m_list = nullptr;
    QLabel* m_none = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

// The dialog on pd's pair, run modally through AfxRunModal. OK puts a new pair of the
// chosen printer in pd (default-following for the default destination, else explicit)
// and returns IDOK; Cancel, a closed dialog or a destination that cannot be opened leave
// pd as it was and return IDCANCEL. No block is freed here (the application frees what it
// replaces). The direct printers are the application's list, or directPrinters.
int DoPrintSetupDialog(PRINTDLG& pd, QWidget* parent = nullptr,
                       CDirectPrinterList* directPrinters = nullptr);

// Makes this dialog the application's Print Setup dialog (AfxSetPrintDialogHandler).
void AfxInstallPrintSetupDialog();
