#pragma once

// Message boxes and file dialogs as real windows over the main window.
void AfxInstallGuiHandlers();

// A platform without a screen that anybody looks at (offscreen, minimal): nobody could
// answer a dialog there.
bool AfxNobodyLooks();
