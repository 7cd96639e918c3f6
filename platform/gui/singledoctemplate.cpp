/*
 * Keeps one document and one frame and re-uses them. OpenDocumentFile makes each from its factory
 * only when it is missing, and builds the frame with the view factory and the document. It then
 * either starts a new document or reads a file into the existing one. CloseAllDocuments empties
 * and destroys both. The resource id gives the frame its resources and a newline-separated string
 * whose sections GetDocString returns. CWaitCursor shows a wait cursor while a file is read.
 */
#include "platform/gui/singledoctemplate.h"

#include "platform/core/document.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "platform/gui/view.h"
#include "res/resource.h"

#include <QApplication>

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, DocumentFactory document,
                                       FrameFactory frame, ViewFactory view)
    : m_nIDResource(nIDResource), m_makeDocument(std::move(document)),
      m_makeFrame(std::move(frame)), m_makeView(std::move(view)),
      m_strDocStrings(AfxLoadString(nIDResource))
{}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAllDocuments();
}

// Sections count from 0: with "A\nB\nC", index 1 gives "B", and an index past the last section
// gives an empty string.
QString CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    return m_strDocStrings.section(QLatin1Char('\n'), index, index);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    QString title = GetDocString(docName);
    if (title.isEmpty())
        title = AfxLoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& pathName, bool bMakeVisible)
{
    bool created = false;
    // Only a document made in this call is dropped when the frame fails; one that existed before
    // stays.
    if (!m_pOnlyDoc) {
        m_pOnlyDoc = m_makeDocument();
        created = true;
    }
    if (!m_pFrame) {
        std::unique_ptr<CFrameWnd> frame = m_makeFrame();
        CCreateContext context{m_makeView, m_pOnlyDoc.get()};
        if (!frame ||
            !frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, &context)) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            frame.reset();
            if (created)
                m_pOnlyDoc.reset();
            return nullptr;
        }
        m_pFrame = std::move(frame);
    }

    CDocument* document = m_pOnlyDoc.get();
    // A null path means New (OnFileNew passes QString()); an empty but non-null path takes the
    // open branch.
    if (pathName.isNull()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument())
            return nullptr;
    } else {
        CWaitCursor wait;
        document->SetModifiedFlag(false);
        if (!document->OnOpenDocument(pathName))
            return nullptr;
        // The path is recorded only after a successful read, so a failed open keeps the old one.
        document->SetPathName(pathName);
    }
    m_pFrame->InitialUpdateFrame(document, bMakeVisible);
    return document;
}

void CSingleDocTemplate::CloseAllDocuments()
{
    // Contents go first, then the frame, then the document, since the view may still read the
    // document while its frame goes.
    if (m_pOnlyDoc)
        m_pOnlyDoc->DeleteContents();
    m_pFrame.reset();
    m_pOnlyDoc.reset();
}

CWaitCursor::CWaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}
