// "--help" and "--version" of the real program, started without a display: the texts of
// the resources in the language of the locale, exit code 0, no window, no settings.
#include "platform/core/resources.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// exitCode stays -1 when the program did not finish within the wait, and is -2 when it did not end
// normally, so neither can pass for the expected 0.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The program in a child whose platform needs a display that is not there: a window or
// a QApplication would end it with an error.
ProgramRun runProgram(const QStringList& arguments, const char* locale, const QString& configHome)
{
    // The LC_ and LANGUAGE variables are removed, so LANG, set below, alone decides the language
    // the program answers in.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys()) {
        if (key.startsWith(QLatin1String("LC_")) || key == QLatin1String("LANGUAGE"))
            env.remove(key);
    }
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With xcb forced and both display variables gone, Qt has no other platform to fall back to,
    // so anything that needs a display fails instead of quietly working.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    // Points the program's settings at a new temporary folder per case, so an empty folder
    // afterwards proves nothing was written.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(RAWCAST_PROGRAM), arguments);
    ProgramRun run;
    // After 20 s the child is killed and waited for, and the run comes back with exitCode -1 and
    // no output.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// Scans the string table of the version resource for the exact key and returns an empty string
// when the key is absent.
QString versionValue(const char* key)
{
    for (const VersionString& entry : AfxFindVersionInfo(VS_VERSION_INFO)->strings) {
        if (std::string_view(entry.key) == key)
            return QString::fromUtf8(entry.value);
    }
    return {};
}

TEST(InformationSwitches, AnswerAtOnceWithoutADisplay)
{
    struct Case
    {
        QStringList arguments;
        const char* locale;
        ResourceLanguage language;
        bool help; // else the version
    };
    // de_DE has no resources of its own, so the program answers in English.
    const Case cases[] = {
        {{"--help"}, "en_US.UTF-8", ResourceLanguage::English, true},
        {{"--help"}, "ja_JP.UTF-8", ResourceLanguage::Japanese, true},
        {{"--help"}, "de_DE.UTF-8", ResourceLanguage::English, true},
        {{"--version"}, "en_US.UTF-8", ResourceLanguage::English, false},
        {{"--version"}, "ja_JP.UTF-8", ResourceLanguage::Japanese, false},
        // Anywhere on the line, the first of the two deciding; -p does not print.
        {{"label.zpl", "--help"}, "en_US.UTF-8", ResourceLanguage::English, true},
        {{"-p", "label.zpl", "--version", "--help"},
         "en_US.UTF-8",
         ResourceLanguage::English,
         false},
    };
    const QString version = versionValue("ProductVersion");
    // An empty version would let the version check pass with a line that lacks the number, so the
    // test stops here.
    ASSERT_FALSE(version.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " " + c.locale);
        QTemporaryDir config;
        const ProgramRun run = runProgram(c.arguments, c.locale, config.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, "");
        // Switches this test's own resource loading to the case's language so the expected text is
        // built from the same strings the program printed; the last line of the test switches back
        // to English for the tests that follow.
        AfxSetResourceLanguage(c.language);
        if (c.help) {
            const QString profile = config.path() + QStringLiteral("/rawcast.INI");
            // IDS_USAGE takes two arguments, the program name and the path of the profile, so the
            // help names the file inside the temporary config folder.
            EXPECT_EQ(run.out, AfxLoadString(IDS_USAGE).arg(QStringLiteral("rawcast"), profile));
            EXPECT_TRUE(run.out.contains("-pt ")) << run.out.toStdString();
        } else {
            // The expected version output is two lines: "Rawcast " with the ProductVersion, then
            // the LegalCopyright value.
            EXPECT_EQ(run.out, "Rawcast " + version + "\n" + versionValue("LegalCopyright") + "\n");
        }
        // Nothing was started: no settings written.
        EXPECT_TRUE(QDir(config.path()).isEmpty());
    }
    AfxSetResourceLanguage(ResourceLanguage::English);
}

// Standard output goes to /dev/full, where every write fails, so --help must notice the failed
// write, report it on standard error and exit with 1 instead of 0.
TEST(InformationSwitches, AnOutputThatCannotBeWrittenFails)
{
    QTemporaryDir config;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(env);
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(RAWCAST_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .startsWith("Could not write to standard output: "));
}

} // namespace
