#pragma once

#include "platform/gui/winapp.h"

#include <QStringList>

// The application: start-up, the command line, dropped files, About and exit.
class CRawcastApp : public CWinApp
{
public:
    CRawcastApp();
    ~CRawcastApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    void OnAppAbout();

    // The printer selection, as the form and the exit step use it (printer/).
    QString GetPrinterText();
    void RestorePrinterSelection();
    void SavePrinterSelection();
    void PrintSetup();

    // The words after the program's name.
    QStringList m_arguments;

    DECLARE_MESSAGE_MAP()

private:
    // Set by the print switches.
    bool m_bPrintRun = false;
    bool m_bPrintSucceeded = false;
};

// The program's application object, for the form that calls its operations; null when
// there is none.
CRawcastApp* GetRawcastApp();
