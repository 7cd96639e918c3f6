#pragma once

class CWinAppCore;

// The user's direct printers in the profile: [Direct Printers] Printer1=NAME,URI, ... in the
// order they were added, every password masked. Read at start; written at exit, after
// [Default] Printer.

// Fills the application's list; entries that are malformed or repeat a name are passed over.
void RestoreDirectPrinters(CWinAppCore& app);

// Replaces the section by the application's list (no section for an empty one); nothing
// when the list was never restored.
void SaveDirectPrinters(CWinAppCore& app);
