// The application object's GUI-free part in a program that links the core library alone.

#include "platform/core/recentfilelist.h"
#include "platform/core/winappcore.h"
#include "settings/settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CoreAlone, KeepsItsSettingsAndRecentFilesWithoutWidgets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        CWinAppCore app;
        app.m_pszProfileName = dir.filePath(QStringLiteral("rawcast.INI"));
        app.LoadStdProfileSettings(8);
        RawcastSettings::WriteBlockSize(app, 64);
        app.AddToRecentFileList(QStringLiteral("/jobs/label.prn"));
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(AfxGetAppCore(), &app);
    }
    EXPECT_EQ(AfxGetAppCore(), nullptr);

    CWinAppCore next;
    next.m_pszProfileName = dir.filePath(QStringLiteral("rawcast.INI"));
    next.LoadStdProfileSettings(8);
    EXPECT_EQ(RawcastSettings::ReadBlockSize(next), 64u);
    EXPECT_EQ((*next.m_pRecentFileList)[0], QStringLiteral("/jobs/label.prn"));
}

} // namespace
