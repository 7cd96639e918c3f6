#pragma once

#include "platform/core/commandline.h"
#include "platform/core/doctemplate.h"
#include "platform/core/winappcore.h"

#include <memory>

class CWnd;

// The application object: the GUI-free part (CWinAppCore) with the document template,
// the main window, the open road, the command line's shell commands and the message loop.
// The program's application derives from it; AfxGetApp reaches it.
class CWinApp : public CWinAppCore
{
public:
    CWinApp();
    ~CWinApp() override;

    void AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    void OnFileNew();
    void OnFileOpen();
    // The open road: prepares the path, only activates the window when it is the open
    // document's, else opens it into the template's document. Null on failure.
    CDocument* OpenDocumentFile(const QString& fileName);
    bool ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Runs the message loop; its quit code.
    int Run();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    // Closes the document with its window and view.
    void CloseAllDocuments();

    CCommandLineInfo* m_pCmdInfo = nullptr;
    int m_nCmdShow = -1;
    CWnd* m_pMainWnd = nullptr;
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
};

// The application object; null when there is none, or when it has no windows.
CWinApp* AfxGetApp();

// The application's own commands behind every program's map: Exit and the recent files.
extern const CCmdTarget::MessageMap AfxWinAppMessageMap;
