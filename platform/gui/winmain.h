#pragma once

class CWinApp;

// Drives the application object as the platform does: names, InitInstance, the message
// loop, ExitInstance. Returns the process's exit code.
int AfxWinMain(CWinApp& app);
