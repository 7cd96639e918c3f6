#pragma once

#include <QProcess>
#include <QString>

// A private X server (Xvfb, -noreset) for the window's runs, and real input into it through
// xdotool, as the end-to-end test drives the program.
class XServer
{
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool start(const QString& workDir, QString* error);
    QString display() const { return m_display; }
    // CPU time the server has used so far, user and system.
    double cpuSeconds() const;

    // The id of the visible window whose title matches, or empty after timeoutMs.
    QString waitForWindow(const QString& titlePattern, int timeoutMs) const;
    // xdotool with these words; false when it failed.
    bool xdotool(const QStringList& words, QByteArray* output = nullptr) const;

private:
    QProcess m_xvfb;
    QString m_display;
};
