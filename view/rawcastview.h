#pragma once

#include "output/outputjob.h"
#include "platform/gui/controls.h"
#include "platform/gui/view.h"
#include "settings/settings.h"
#include "view/jobwatch.h"

class CRawcastDoc;

// The output form: the file list that Output sends, the target port, the block size
// and the progress of a running job.
class CRawcastView : public CFormView, private IOutputFileList, private IOutputProgress
{
public:
    CRawcastView();
    ~CRawcastView() override;

    CRawcastDoc* GetDocument() const;

    QWidget* Create(QWidget* parent) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void UpdateTargetPort();

    void OnAdd();
    void OnIns();
    void OnDel();
    void OnOutput();
    void OnFilePrintSetup();
    void OnPrintOutput();
    // The command line's print switches: the list goes out as one job, to the printer the
    // command line names or else to the current one.
    void OnFilePrintDirect();

    CProgressCtrl m_progress;
    CListBox m_list;
    DWORD m_blockSize = RawcastSettings::kBlockSize.defaultValue;
    QString m_port;
    QString m_percent;

    // How the last job ended, and what became of it since, in the status bar.
    OutputResult m_lastJob;
    CJobWatch m_jobWatch;

    DECLARE_MESSAGE_MAP()

private:
    // What the job reads and shows.
    int GetCount() const override;
    QString GetText(int index) const override;
    void SetPos(int position) override;
    void SetRange(int lower, int upper) override;
    void SetPercent(const QString& text) override;

    // The print switches' job gives way to an end request and tells on the command line
    // what the window's status bar would show.
    void RunJob(PrinterQuery query, bool printSwitch);
    void ReportPrintRun();
    void ShowJobLine(const QString& line);
    void ShowLabel(int nID, const QString& text);
};
