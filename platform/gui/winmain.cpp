/*
 * Runs the application object's life. It sets the names and the show state, then calls
 * InitInstance, runs the loop only if that succeeds, closes the document with its window and calls
 * ExitInstance, whose result is the exit code.
 */
#include "platform/gui/winmain.h"

#include "platform/core/profilename.h"
#include "platform/core/strings.h"
#include "platform/gui/frame.h"
#include "platform/gui/winapp.h"

#include <QCoreApplication>

int AfxWinMain(CWinApp& app)
{
    app.m_pszAppName = AfxGetAppName();
    app.m_pszProfileName = AfxProfileFileName(QCoreApplication::applicationFilePath());
    if (app.m_nCmdShow < 0)
        app.m_nCmdShow = SW_SHOWNORMAL;
    if (!app.InitInstance()) {
        app.CloseAllDocuments();
        return app.ExitInstance();
    }
    app.Run();
    app.CloseAllDocuments();
    return app.ExitInstance();
}
