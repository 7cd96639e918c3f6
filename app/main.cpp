#include "app/infoswitches.h"
#include "app/qtnotices.h"
#include "app/rawcastapp.h"
#include "platform/core/commandline.h"
#include "platform/core/cups_password.h"
#include "platform/core/endrequest.h"
#include "platform/gui/guihandlers.h"
#include "platform/gui/passworddialog.h"
#include "platform/gui/printsetupdialog.h"
#include "platform/gui/qttranslations.h"
#include "platform/gui/winmain.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onTerminate(int signal)
{
    AfxRequestEnd(signal);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// The print switches show no window: without any display they run on Qt's offscreen
// platform instead of aborting, as from cron or over ssh.
void chooseOffscreenForPrinting(int argc, char* argv[])
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return;
    }
    CCommandLineInfo info;
    ParseCommandLine(AfxCommandLineWords(argc, argv), info);
    if (info.IsPrintCommand())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace

int main(int argc, char* argv[])
{
    // Answered before QApplication, which needs a display.
    if (const std::optional<int> code = RunInformationSwitch(argc, argv))
        return *code;
    // Every password a print server asks for goes through the program, never libcups'
    // own prompt.
    AfxInstallCupsPasswordCallback();
    chooseOffscreenForPrinting(argc, argv);
    AfxQuietQtNotices();
    QApplication application(argc, argv);
    // Task bars and Wayland group the window with the launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(RAWCAST_APP_ID));
    AfxInstallQtTranslations();
    CRawcastApp theApp;
    theApp.m_arguments = AfxCommandLineWords(argc, argv); // Qt took its own options out
    AfxInstallGuiHandlers();
    AfxInstallPrintSetupDialog();
    // Where nobody looks, a password is asked on the terminal, if there is one.
    if (!AfxNobodyLooks())
        AfxInstallPasswordDialog();

    // Log-off and a polite kill end the program as its close box does, settings written.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [](QSessionManager&) {});
    QSocketNotifier* notifier = nullptr;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, &application, [&theApp] {
            char byte;
            [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
            theApp.OnAppExit();
        });
        std::signal(SIGTERM, onTerminate);
        std::signal(SIGHUP, onTerminate);
        std::signal(SIGINT, onTerminate);
    }
    return AfxWinMain(theApp);
}
