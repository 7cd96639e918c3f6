/*
 * Default New, Open and Close steps of a document, each emptying its data through the overridable
 * DeleteContents; SetPathName and SetTitle keep the title in step with the path and pass each
 * change to the installed title handler.
 */
#include "platform/core/document.h"

#include "platform/core/openpath.h"
#include "platform/core/winappcore.h"

#include <utility>

CDocument::~CDocument() = default;

void CDocument::Serialize(bool /*bStoring*/) {}

void CDocument::DeleteContents() {}

bool CDocument::OnNewDocument()
{
    // Runs before the path is cleared, so an override of DeleteContents still sees the old path
    // name.
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& /*pathName*/)
{
    DeleteContents();
    // Serialize(false) loads; the default loads nothing, so the base Open always succeeds.
    Serialize(false);
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}

void CDocument::SetPathName(const QString& pathName, bool bAddToMRU)
{
    m_strPathName = pathName;
    // The title follows the path, and SetTitle then tells the frame through the title handler.
    SetTitle(AfxGetFileTitle(pathName));
    if (bAddToMRU) {
        if (CWinAppCore* app = AfxGetAppCore())
            app->AddToRecentFileList(pathName);
    }
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    UpdateFrameTitle();
}

bool CDocument::OnCmdMsg(UINT /*nID*/, int /*nCode*/)
{
    return false;
}

CDocument::TitleHandler CDocument::SetTitleHandler(TitleHandler handler)
{
    return std::exchange(m_titleHandler, std::move(handler));
}

void CDocument::UpdateFrameTitle()
{
    // With no handler installed, a title change reaches no window.
    if (m_titleHandler)
        m_titleHandler(*this);
}
