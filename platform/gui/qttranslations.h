#pragma once

// Qt's own texts (the file dialog's labels and buttons, the standard buttons, the edit
// menus) in the language of the resources: Japanese with the Japanese resources, Qt's
// English with every other. Follows the current choice each time it is called.
void AfxInstallQtTranslations();
