// The lock-key panes on a real X server (run under Xvfb): they follow the keyboard's
// lock state as XKB reports it, also while another window has the focus.
#include "app_test.h"

#include "platform/gui/keystate.h"

#include <QGuiApplication>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

class KeyStateTest : public AppTest
{
protected:
    // The test is skipped unless Qt runs on xcb, because the lock state is set through the X
    // server's own connection, which is taken from Qt's native interface before the application is
    // started.
    void SetUp() override
    {
        AppTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        m_display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        // m_display stays null when the test was skipped. Otherwise Caps and Num are unlocked
        // again, so a lock set here does not carry over to the server state seen by later tests.
        if (m_display)
            Lock(LockMask | Mod2Mask, false);
        AppTest::TearDown();
    }
    void Lock(unsigned mask, bool on)
    {
        // Only the modifiers in mask are changed, each set locked or unlocked. XSync waits until
        // the server has processed the request, so the state read next already reflects it.
        XkbLockModifiers(m_display, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(m_display, False);
    }
    QStringList Panes() const
    {
        // As the expectations below show, panes 1 to 3 show CAP for LockMask, NUM for Mod2Mask,
        // and then the scroll-lock pane.
        return {Frame()->m_wndStatusBar.GetPaneText(1), Frame()->m_wndStatusBar.GetPaneText(2),
                Frame()->m_wndStatusBar.GetPaneText(3)};
    }
    // Any key seen by the window brings the panes up to date.
    QStringList PanesAfterAKey()
    {
        QTest::keyClick(Item(IDC_FILE_LIST), Qt::Key_Down);
        return Panes();
    }
    Display* m_display = nullptr;
};

TEST_F(KeyStateTest, ThePanesShowTheLockKeysThatAreOn)
{
    Lock(LockMask | Mod2Mask, false);
    EXPECT_TRUE(AfxGetKeyLockState().known);
    EXPECT_EQ(PanesAfterAKey(), (QStringList{"", "", ""}));
    Lock(LockMask, true);
    EXPECT_TRUE(AfxGetKeyLockState().caps);
    EXPECT_EQ(PanesAfterAKey(), (QStringList{"CAP", "", ""}));
    Lock(Mod2Mask, true);
    EXPECT_EQ(PanesAfterAKey(), (QStringList{"CAP", "NUM", ""}));
    Lock(LockMask, false);
    EXPECT_EQ(PanesAfterAKey(), (QStringList{"", "NUM", ""}));
}

// No key reaches the main window here, so the panes must change on their own. qWaitFor keeps
// processing events until they match or the wait times out, and at the end the other window must
// still be the active one.
TEST_F(KeyStateTest, ThePanesFollowTheLockKeysWhileAnotherWindowHasTheFocus)
{
    Lock(LockMask | Mod2Mask, false);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const struct
    {
        unsigned mask;
        bool on;
        QStringList panes;
    } steps[] = {
        {LockMask, true, {"CAP", "", ""}},
        {Mod2Mask, true, {"CAP", "NUM", ""}},
        {LockMask, false, {"", "NUM", ""}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.panes.join(',').toStdString());
        Lock(step.mask, step.on);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Panes() == step.panes; }))
            << Panes().join(',').toStdString();
    }
    EXPECT_TRUE(other.isActiveWindow()) << "no key and no activation reached the window";
}

} // namespace
