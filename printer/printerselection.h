#pragma once

#include <QByteArray>
#include <QString>

class CWinAppCore;

// The application's printer selection as text, restored at start and saved at exit.
// The application object offers these as its own operations.

// The printer text form "driver,device,port" of the current selection (through the
// query, so an empty or default-following selection first adopts the system's default
// printer); empty text when there is no printer.
QString GetPrinterText(CWinAppCore& app);

// Rebuilds the selection from [Default] Printer; failures are silent and install nothing.
void RestorePrinterSelection(CWinAppCore& app);

// The same from the stored text's bytes, for a text that has been read already.
void RestorePrinterSelection(CWinAppCore& app, const QByteArray& text);

// Writes the printer text form to [Default] Printer, empty when there is no printer.
void SavePrinterSelection(CWinAppCore& app);

// The print-setup command: the platform's dialog on the current selection.
void PrintSetup(CWinAppCore& app);
