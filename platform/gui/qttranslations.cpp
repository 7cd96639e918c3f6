/*
 * Installs Qt's own Japanese catalogue when the resources are Japanese. It can be called again:
 * each call first removes and deletes the translator the previous call installed.
 */
#include "platform/gui/qttranslations.h"

#include "platform/core/strings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
QPointer<QTranslator>& installed()
{
    // QPointer turns null if the translator is deleted elsewhere, for example along with its
    // parent, the application object.
    static QPointer<QTranslator> translator;
    return translator;
}
} // namespace

void AfxInstallQtTranslations()
{
    if (QTranslator* previous = installed().data()) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // For any other language no translator is left installed.
    if (AfxGetResourceLanguage() != ResourceLanguage::Japanese)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Without the catalogue (qt6-translations-l10n) Qt's texts stay English.
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A catalogue that does not load is deleted, and nothing is installed.
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
}
