#include "app/infoswitches.h"

#include "platform/core/profilename.h"
#include "platform/core/resources.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

QString versionValue(const char* key)
{
    if (const VersionInfo* info = AfxFindVersionInfo(VS_VERSION_INFO)) {
        for (const VersionString& entry : info->strings) {
            if (std::string_view(entry.key) == key)
                return QString::fromUtf8(entry.value);
        }
    }
    // When there is no version resource or no entry with this key, the result is empty and only
    // the separators around it are printed.
    return {};
}

QString versionText()
{
    return versionValue("ProductName") + QLatin1Char(' ') + versionValue("ProductVersion") +
           QLatin1Char('\n') + versionValue("LegalCopyright") + QLatin1Char('\n');
}

QString usageText(const char* argv0)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    // The profile is named after the executable itself, as the running program finds it.
    QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // If /proc/self/exe cannot be resolved, the profile name falls back to the name the program
    // was called by.
    if (executable.isEmpty())
        executable = program;
    const QString profile =
        AfxProfileDirectory() + QLatin1Char('/') + AfxProfileBaseName(executable);
    return AfxLoadString(IDS_USAGE).arg(program, profile);
}

int print(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const QString error =
            AfxLoadString(IDS_STDOUT_FAILED).arg(QString::fromLocal8Bit(std::strerror(errno)));
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> RunInformationSwitch(int argc, char* argv[])
{
    // The first matching word wins and other words are skipped, so "x --version --help" prints
    // only the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help")
            return print(usageText(argv[0]));
        if (word == "--version")
            return print(versionText());
    }
    return std::nullopt;
}
