/*
 * Runs the probe program as a child process once per environment, since the language is fixed once
 * per process from its locale and cannot be chosen again inside this test. Each child prints one
 * line: the chosen language, the Output prompt, and the language after the probe has changed its
 * own locale, so a third word equal to the first shows the choice ignores later changes.
 */
#include "res_test_util.h"

#include <QProcess>
#include <QProcessEnvironment>

// The language is taken once from the system locale of the process: each case runs the
// probe in a child with its own environment.

TEST(SystemLocale, ChosenOnceFromTheEnvironment)
{
    struct Case
    {
        const char* lcAll;
        const char* lang;
        const char* expected; // language, Output's prompt, language after a change
    };
    // LC_ALL outranks LANG, and no LANG at all, plain "C" or "POSIX" gives English.
    const Case cases[] = {
        {nullptr, "ja_JP.UTF-8", "ja ﾌｧｲﾙを印刷 ja"},
        {nullptr, "en_US.UTF-8", "en Output en"},
        {nullptr, "de_DE.UTF-8", "en Output en"},
        {nullptr, "C", "en Output en"},
        {nullptr, nullptr, "en Output en"},
        {"ja_JP.UTF-8", "de_DE.UTF-8", "ja ﾌｧｲﾙを印刷 ja"},
        {"de_DE.UTF-8", "ja_JP.UTF-8", "en Output en"},
        // Japanese for every Japanese locale name, English for any other.
        {nullptr, "ja_JP", "ja ﾌｧｲﾙを印刷 ja"},
        {nullptr, "ja", "ja ﾌｧｲﾙを印刷 ja"},
        {nullptr, "ja_JP.eucJP", "ja ﾌｧｲﾙを印刷 ja"},
        {nullptr, "ja-JP", "ja ﾌｧｲﾙを印刷 ja"},
        {nullptr, "en_GB", "en Output en"},
        {nullptr, "de_DE@euro", "en Output en"},
        {nullptr, "zh_CN.UTF-8", "en Output en"},
        {nullptr, "ko_KR.UTF-8", "en Output en"},
        {nullptr, "POSIX", "en Output en"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Every LC_ variable, LANG and LANGUAGE is removed first, so a setting of the machine
        // running the test cannot leak into the child.
        for (const QString& key : env.keys()) {
            if (key.startsWith(QLatin1String("LC_")) || key == QLatin1String("LANG") ||
                key == QLatin1String("LANGUAGE"))
                env.remove(key);
        }
        if (c.lcAll)
            env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.lcAll));
        if (c.lang)
            env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        const std::string trace =
            std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "") + " LANG=" + (c.lang ? c.lang : "");
        SCOPED_TRACE(trace);

        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(RAWCAST_LOCALE_PROBE), {});
        // waitForFinished returns false after ten seconds or when the probe does not start.
        ASSERT_TRUE(probe.waitForFinished(10000));
        ASSERT_EQ(probe.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toStdString(),
                  c.expected);
    }
}
