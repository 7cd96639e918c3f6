/*
 * Implements the output form: a file list edited by Add, Ins, Del and the Delete key, the target
 * port, the block size and job progress. Commands arrive through the message map; DoDataExchange
 * moves the block size, port and percentage between members and controls, so handlers call
 * UpdateData before reading or after changing them. RunJob hands the view to COutputJob as both
 * its file list and its progress display. After a window job CJobWatch keeps the status bar's line
 * current; the command line's print switches instead write a report to stdout and stderr. The
 * block size is read from settings on construction and written back on destruction.
 */
#include "view/rawcastview.h"

#include "app/rawcastapp.h"
#include "doc/rawcastdoc.h"
#include "output/jobreport.h"
#include "platform/core/bytetext.h"
#include "platform/core/filedialog.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "platform/gui/frame.h"
#include "platform/gui/winapp.h"
#include "printer/printto.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "view/formcontrols.h"

#include <QLabel>

namespace {
// Print (ID_FILE_PRINT) goes to OnPrintOutput, which refreshes the port before running the same
// job as the Output button.
const CCmdTarget::MessageMapEntry kViewEntries[] = {
    OnCommand(IDC_ADD, &CRawcastView::OnAdd),
    OnCommand(IDC_INS, &CRawcastView::OnIns),
    OnCommand(IDC_DEL, &CRawcastView::OnDel),
    OnCommand(IDC_OUTPUT, &CRawcastView::OnOutput),
    OnCommand(ID_FILE_PRINT_SETUP, &CRawcastView::OnFilePrintSetup),
    OnCommand(ID_FILE_PRINT, &CRawcastView::OnPrintOutput),
    OnCommand(ID_FILE_PRINT_DIRECT, &CRawcastView::OnFilePrintDirect),
};

// The chosen file's full path, from the dialog of Add and Ins.
std::optional<QString> chooseFile()
{
    FileDialogRequest request; // default title, all files, no existence check
    return AfxRunFileDialog(request);
}
} // namespace

// Chained to CCmdTarget's map, so commands not listed here are looked up there.
const CCmdTarget::MessageMap CRawcastView::messageMap{&CCmdTarget::messageMap, kViewEntries};

// The watch's callback captures this and writes the job line to the parent frame's status bar.
CRawcastView::CRawcastView()
    : CFormView(IDD_RAWCAST_FORM), m_jobWatch([this](const QString& line) { ShowJobLine(line); })
{
    UpdateTargetPort();
    if (CWinApp* app = AfxGetApp())
        m_blockSize = RawcastSettings::ReadBlockSize(*app);
}

CRawcastView::~CRawcastView()
{
    if (CWinApp* app = AfxGetApp())
        RawcastSettings::WriteBlockSize(*app, m_blockSize);
}

CRawcastDoc* CRawcastView::GetDocument() const
{
    return dynamic_cast<CRawcastDoc*>(m_pDocument);
}

QWidget* CRawcastView::Create(QWidget* parent)
{
    QWidget* window = CFormView::Create(parent);
    PrepareFormControls(*this);
    return window;
}

void CRawcastView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_FILE_LIST, m_list);
    DDX_Text(pDX, IDC_BLOCK_SIZE, m_blockSize);
    DDX_Text(pDX, IDC_TARGET_PORT, m_port);
    DDX_Text(pDX, IDC_PERCENT, m_percent);
}

void CRawcastView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->RecalcLayout();
        ResizeParentToFit();
    }
    // A new list: the last job's line gives way to "Ready".
    m_jobWatch.Stop();
    ShowJobLine(QString());
    // Cleared first so that a new document replaces the old entries rather than adding to them.
    m_list.ResetContent();
    if (const CRawcastDoc* doc = GetDocument()) {
        for (const QString& path : doc->m_files)
            m_list.AddString(path);
    }
}

void CRawcastView::UpdateTargetPort()
{
    CRawcastApp* app = GetRawcastApp();
    m_port = app ? AfxReadableText(app->GetPrinterText()) : QString(); // shown, never stored
}

void CRawcastView::OnAdd()
{
    if (const std::optional<QString> path = chooseFile())
        m_list.AddString(*path);
}

void CRawcastView::OnIns()
{
    const std::optional<QString> path = chooseFile();
    if (!path)
        return;
    const int selected = m_list.GetCurSel();
    // For example, with 5 items and item 2 selected the path goes in at 2 and the selection moves
    // to 3, staying on the same file; with nothing selected the path is appended and nothing is
    // selected.
    const int index = selected < 0 ? m_list.GetCount() : selected;
    m_list.InsertString(index, *path);
    if (selected >= 0)
        m_list.SetCurSel(index + 1);
}

void CRawcastView::OnDel()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0)
        return;
    // DeleteString returns the count left: deleting index 2 of 3 leaves 2, so the selection moves
    // to 1; deleting the only item leaves 0 and selects -1, that is nothing.
    const int left = m_list.DeleteString(selected);
    m_list.SetCurSel(std::min(selected, left - 1));
}

void CRawcastView::OnOutput()
{
    // Reads the controls first so a block size just typed is the one the job uses.
    UpdateData(true);
    CWinApp* app = AfxGetApp();
    RunJob([app](PRINTDLG& pd) { return app && app->GetPrinterDeviceDefaults(pd); }, false);
}

void CRawcastView::OnFilePrintSetup()
{
    if (CRawcastApp* app = GetRawcastApp())
        app->PrintSetup();
    UpdateTargetPort();
    // Writes the new port back to its control.
    UpdateData(false);
}

void CRawcastView::OnPrintOutput()
{
    UpdateTargetPort();
    // Put on the label at once, because the job that follows keeps control until it ends.
    ShowLabel(IDC_TARGET_PORT, m_port);
    OnOutput();
}

void CRawcastView::OnFilePrintDirect()
{
    CWinApp* app = AfxGetApp();
    const CCommandLineInfo* info = app ? app->m_pCmdInfo : nullptr;
    UpdateData(true);
    if (!info || info->m_nShellCommand != CCommandLineInfo::FilePrintTo) {
        RunJob([app](PRINTDLG& pd) { return app && app->GetPrinterDeviceDefaults(pd); }, true);
        return;
    }
    // The printer the command line names, for this job only.
    CCommandLinePrinter printer(info->m_strDriverName, info->m_strPrinterName, info->m_strPortName,
                                &app->m_directPrinters);
    if (!printer.IsOpen()) {
        // A failure is only reported when there was something to print; the printer's own cause
        // comes first, then the spooler's last failure when a printer was named.
        if (m_list.GetCount() > 0) {
            QString cause = printer.Cause();
            if (cause.isEmpty() && !info->m_strPrinterName.isEmpty())
                cause = AfxGetSpooler().GetLastFailure().cause;
            CSpoolerException(AFX_IDP_FAILED_TO_START_PRINT, cause).ReportError();
        }
        // Marked failed so ReportPrintRun and the rest see this run as a failure rather than an
        // empty one.
        m_lastJob = OutputResult{};
        m_lastJob.failed = true;
        return;
    }
    // The lambda refers to the local printer; this holds because RunJob returns only after the job
    // has run.
    RunJob([&printer](PRINTDLG& pd) { return printer.GetDeviceDefaults(pd); }, true);
}

void CRawcastView::RunJob(PrinterQuery query, bool printSwitch)
{
    // The last job is no longer followed: a dialog of this one (a password, a failure) must
    // not see its line come back. An empty list changes nothing.
    if (m_list.GetCount() > 0)
        m_jobWatch.Stop();
    // The view is passed twice, as the file list the job reads and the progress it shows.
    COutputJob job(*this, m_blockSize, std::move(query), *this);
    job.SetInterruptible(printSwitch);
    m_lastJob = job.Run();
    // With no entries there is no job to follow or report.
    if (m_lastJob.entries == 0)
        return; // nothing happened
    if (printSwitch)
        ReportPrintRun();
    else
        m_jobWatch.Start(m_lastJob);
}

void CRawcastView::ReportPrintRun()
{
    // An interrupted run reports nothing further.
    if (m_lastJob.interrupted)
        return;
    // A window's quiet ends are failures that nobody would see here.
    if (!m_lastJob.printerOpened && !m_lastJob.failed) {
        const QString cause =
            m_lastJob.noPrinter ? AfxLoadString(IDS_NO_PRINTER) : m_lastJob.notOpened;
        CSpoolerException(AFX_IDP_FAILED_TO_START_PRINT, cause).ReportError();
    }
    JobStatus status;
    // The spooler is asked once, and only when a job id exists; otherwise the report gets no
    // status.
    const bool known = m_lastJob.jobId != 0 &&
                       AfxGetSpooler().GetJob(m_lastJob.printerName, m_lastJob.jobId, status);
    WritePrintReport(m_lastJob, known ? &status : nullptr, stdout, stderr);
}

void CRawcastView::ShowJobLine(const QString& line)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetIdleMessage(line);
}

// These members serve COutputJob: the list's entries in order and the progress bar and percentage
// label while a job runs.
int CRawcastView::GetCount() const
{
    return m_list.GetCount();
}

QString CRawcastView::GetText(int index) const
{
    return m_list.GetText(index);
}

void CRawcastView::SetPos(int position)
{
    m_progress.SetPos(position);
}

void CRawcastView::SetRange(int lower, int upper)
{
    m_progress.SetRange(lower, upper);
}

void CRawcastView::SetPercent(const QString& text)
{
    m_percent = text;
    ShowLabel(IDC_PERCENT, m_percent);
}

void CRawcastView::ShowLabel(int nID, const QString& text)
{
    auto* label = qobject_cast<QLabel*>(GetDlgItem(nID));
    // A job sets the percentage after every block; its text changes about 100 times.
    if (label && label->text() != text) {
        label->setText(text);
        label->setToolTip(text);
        // Shown now: a running job does not return to the event loop.
        label->repaint();
    }
}
