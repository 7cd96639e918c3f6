#include "view/jobwatch.h"

#include "output/jobreport.h"
#include "platform/core/spooler.h"

#include <QElapsedTimer>
#include <algorithm>

CJobWatch::CJobWatch(Show show) : m_show(std::move(show))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CJobWatch::OnTimer);
}

void CJobWatch::Start(const OutputResult& result)
{
    Stop();
    m_result = result;
    m_show(JobOutcomeLine(m_result, nullptr));
    if (m_result.jobId == 0)
        return;
    m_until.setRemainingTime(kFollowTime);
    if (Ask())
        m_timer.start(kInterval);
}

void CJobWatch::Stop()
{
    m_timer.stop();
}

void CJobWatch::OnTimer()
{
    QElapsedTimer asking;
    asking.start();
    if (!Ask() || m_until.hasExpired())
        return;
    // A slow server is asked less often: the window spends a tenth of its time waiting
    // at most.
    m_timer.start(std::max(kInterval, std::chrono::milliseconds(asking.elapsed() * 10)));
}

bool CJobWatch::Ask()
{
    JobStatus status;
    if (!AfxGetSpooler().GetJob(m_result.printerName, m_result.jobId, status))
        return false; // what is known stays shown
    m_show(JobOutcomeLine(m_result, &status));
    return !status.IsFinal();
}
