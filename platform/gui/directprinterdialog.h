#pragma once

#include "platform/core/directprinters.h"

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Adds a direct printer: a name and a device URI, checked as they are typed (the name free
// and fit for the printer text form, the URI one of the forms a direct printer takes, which
// the dialog lists); OK only when both are.
class CDirectPrinterDialog : public QDialog
{
    Q_OBJECT

public:
    // takenNames: the names of the printers listed already.
    explicit CDirectPrinterDialog(QStringList takenNames, QWidget* parent = nullptr);

    // The printer as entered, name and URI without surrounding blanks.
    DirectPrinter GetPrinter() const;
    // What keeps OK disabled; empty when nothing does.
    QString GetProblem() const;

    QLineEdit* GetNameEdit() const { return m_name; }
    QLineEdit* GetUriEdit() const { return m_uri; }
    QDialogButtonBox* GetButtons() const { return m_buttons; }

private:
    void OnChanged();

    QStringList m_taken;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_uri = nullptr;
    QLabel* m_problem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
