#pragma once

#include "platform/core/afxtypes.h"
#include "platform/core/cmdtarget.h"
#include "platform/core/directprinters.h"
#include "platform/core/globalmem.h"
#include "platform/core/printdlg.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class CRecentFileList;

// The application object's GUI-free part: its state, the profile functions, the
// recent-file list and the printer selection. It lives in the core library so that the
// settings, the printer selection and the output engine run and are tested without
// Widgets; CWinApp (platform/gui/winapp.h) derives from it and adds windows, documents
// and the message loop. There is one application object at a time.
class CWinAppCore : public CCmdTarget
{
public:
    CWinAppCore();
    ~CWinAppCore() override;
    CWinAppCore(const CWinAppCore&) = delete;
    CWinAppCore& operator=(const CWinAppCore&) = delete;

    virtual bool InitInstance() { return true; }
    // The platform's exit step: saves the recent-file list.
    virtual int ExitInstance();

    // ---- Profile (one INI file, m_pszProfileName) -----------------------------------
    UINT GetProfileInt(const QString& section, const QString& entry, int nDefault);
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = QString());
    // The texts of several keys of one section, from one look at the file; "" for an
    // absent key.
    QStringList GetProfileStrings(const QString& section, const QStringList& entries);
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    // A null entry deletes the whole section.
    bool WriteProfileString(const QString& section, const QString* entry, const QString& value);
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value)
    {
        return WriteProfileString(section, &entry, value);
    }
    // The section replaced by these keys and values in one write: the same text as
    // deleting it and then writing each key in turn.
    using ProfileEntries = QList<std::pair<QString, QString>>;
    bool WriteProfileSection(const QString& section, const ProfileEntries& entries);

    // Recent-file list and print-preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const QString& pathName);

    // ---- Printer selection ----------------------------------------------------------
    // Runs UpdatePrinterSelection (forced when nothing is held), then hands out the
    // held pair, unlocked and still owned by the application. False when there is none.
    bool GetPrinterDeviceDefaults(PRINTDLG& pd);
    void UpdatePrinterSelection(bool bForce);
    // Takes ownership of both handles; a replaced block is freed when bFreeOld.
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, bool bFreeOld = true);
    // The platform's print-setup command: the dialog on the current pair.
    void OnFilePrintSetup();
    int DoPrintDialog(PRINTDLG& pd);

    HGLOBAL m_hDevNames = nullptr;
    HGLOBAL m_hDevMode = nullptr;
    // The printers sent to without a print server, which Print Setup lists below the
    // system's and edits.
    CDirectPrinterList m_directPrinters;

    // ---- Application state ----------------------------------------------------------
    QString m_pszAppName;
    QString m_pszProfileName; // full path of the profile file
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    UINT m_nNumPreviewPages = 0;
};

// The application object, as the core's own code reaches it; null when there is none.
CWinAppCore* AfxGetAppCore();

// The Print Setup dialog seam: shows the dialog on pd's pair and leaves in pd the pair
// it hands back (on OK and on Cancel). Returns IDOK or IDCANCEL. The GUI installs the
// real dialog; without one, the pair comes back unchanged as on Cancel.
using PrintDialogHandler = std::function<int(PRINTDLG& pd)>;
PrintDialogHandler AfxSetPrintDialogHandler(PrintDialogHandler handler);
