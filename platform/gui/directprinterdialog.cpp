/*
 * Lets the user enter a direct printer's name and URI, and keeps OK enabled only while GetProblem
 * finds nothing. Each edit in either field re-runs the checks and shows the first problem found
 * beneath the fields.
 */
#include "platform/gui/directprinterdialog.h"

#include "platform/core/directuri.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDirectPrinterDialog::CDirectPrinterDialog(QStringList takenNames, QWidget* parent)
    : QDialog(parent), m_taken(std::move(takenNames))
{
    setWindowTitle(AfxLoadString(IDS_DIRECT_TITLE));

    m_name = new QLineEdit(this);
    m_uri = new QLineEdit(this);
    m_uri->setPlaceholderText(AfxLoadString(IDS_DIRECT_URI_EXAMPLE));
    m_uri->setMinimumWidth(360);
    auto* forms = new QLabel(AfxLoadString(IDS_DIRECT_URI_FORMS), this);
    forms->setTextFormat(Qt::PlainText);
    m_problem = new QLabel(this);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(AfxLoadString(IDS_DIALOG_OK));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(AfxLoadString(IDS_DIALOG_CANCEL));

    auto* fields = new QFormLayout;
    fields->addRow(AfxLoadString(IDS_DIRECT_NAME), m_name);
    fields->addRow(AfxLoadString(IDS_DIRECT_URI), m_uri);
    fields->addRow(QString(), forms);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);

    connect(m_name, &QLineEdit::textChanged, this, &CDirectPrinterDialog::OnChanged);
    connect(m_uri, &QLineEdit::textChanged, this, &CDirectPrinterDialog::OnChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs once at construction, so the initial empty fields already show their problem and OK
    // starts in the matching state.
    OnChanged();
}

DirectPrinter CDirectPrinterDialog::GetPrinter() const
{
    // Both fields are trimmed here, so the checks and the caller see the same values.
    return {m_name->text().trimmed(), m_uri->text().trimmed()};
}

QString CDirectPrinterDialog::GetProblem() const
{
    const DirectPrinter printer = GetPrinter();
    // Only the first failure is reported. The name's form is checked first (a nonzero string id
    // means a failure), then whether the name is taken, then the URI.
    if (const UINT why = CheckDirectPrinterName(printer.name))
        return AfxLoadString(why);
    // The comparison with the taken names is exact and case-sensitive. Every "%1" in the message
    // is replaced by the name.
    if (m_taken.contains(printer.name))
        return AfxLoadString(IDS_DIRECT_NAME_TAKEN).replace(QLatin1String("%1"), printer.name);
    return DirectUriProblem(printer.uri);
}

void CDirectPrinterDialog::OnChanged()
{
    const QString problem = GetProblem();
    m_problem->setText(problem);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}
