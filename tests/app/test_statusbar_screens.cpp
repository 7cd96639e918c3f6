// The status bar on screens of several widths: each run of this test has an offscreen
// screen of its own width (see CMakeLists.txt). In both languages the key panes stay whole
// inside the fixed-size window, and the message pane is never narrower than a quarter of
// the screen unless the window leaves it less.
#include "app_test.h"

#include "platform/core/strings.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTest>

// Test names show the language, not its bytes.
static void PrintTo(ResourceLanguage language, std::ostream* os)
{
    *os << (language == ResourceLanguage::Japanese ? "Japanese" : "English");
}

namespace {

class StatusBarScreenTest : public AppTest, public ::testing::WithParamInterface<ResourceLanguage>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        AfxSetResourceLanguage(GetParam());
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    void TearDown() override
    {
        AppTest::TearDown();
        AfxSetResourceLanguage(ResourceLanguage::English);
    }
    QLabel* Pane(UINT id) const
    {
        return Window()->statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(id));
    }
};

TEST_P(StatusBarScreenTest, KeyPanesStayWholeInsideTheWindow)
{
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    ASSERT_TRUE(screenWidth == 1024 || screenWidth == 1280 || screenWidth == 1920)
        << screenWidth << ": not a screen this test is started with";
    CStatusBar& bar = Frame()->m_wndStatusBar;
    for (int pane = 1; pane <= 3; ++pane)
        bar.SetIndicatorOn(pane, true);
    // A long prompt does not push them either.
    for (const QString& prompt :
         {QString(), AfxLoadString(ID_VIEW_STATUS_BAR).section('\n', 0, 0)}) {
        SCOPED_TRACE(prompt.toStdString());
        Frame()->SetMessageText(prompt);
        Window()->statusBar()->layout()->activate();
        for (const UINT id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
            QLabel* pane = Pane(id);
            ASSERT_NE(pane, nullptr) << id;
            EXPECT_EQ(pane->text(), AfxLoadString(id));
            const QRect inWindow(pane->mapTo(Window(), QPoint(0, 0)), pane->size());
            EXPECT_TRUE(Window()->rect().contains(inWindow))
                << id << " at " << inWindow.x() << "+" << inWindow.width() << " in "
                << Window()->width();
            EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()),
                      pane->contentsRect().width())
                << id;
        }
        const QLabel* message = Pane(ID_SEPARATOR);
        EXPECT_EQ(message->minimumWidth(), std::min(screenWidth / 4, message->width()));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StatusBarScreenTest,
                         ::testing::Values(ResourceLanguage::English, ResourceLanguage::Japanese),
                         [](const auto& info) {
                             return info.param == ResourceLanguage::Japanese ? "ja" : "en";
                         });

} // namespace
