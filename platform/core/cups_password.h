#pragma once

#include "platform/core/secret.h"

#include <QString>
#include <functional>
#include <optional>

// Passwords that a print server asks for, through libcups' password callback.

struct PasswordRequest
{
    QString server;     // host, host:port or a socket's path
    QString user;       // the user name libcups sends
    bool retry = false; // the server did not accept the last answer on this connection
};

struct PasswordAnswer
{
    QString user; // may differ from the request's
    CSecret password;
};

// Answers a request; nullopt for Cancel.
using PasswordPromptHandler = std::function<std::optional<PasswordAnswer>(const PasswordRequest&)>;

// Installs the program's way to ask (the window's dialog; a test's double) and returns the
// previous one. Without one, the program asks on its controlling terminal when it has one
// and otherwise declines at once: the print switches run from cron or ssh never wait.
PasswordPromptHandler AfxSetPasswordPromptHandler(PasswordPromptHandler handler);

// Makes libcups ask the program for every password (cupsSetPasswordCB2), so that libcups
// never reads a terminal by itself. libcups keeps the callback per thread: every thread
// that talks to a print server calls this before its first request (CCupsConnection::Open
// does). Cheap when already done.
void AfxInstallCupsPasswordCallback();

// Wipes the password last handed to libcups, which copies it at once: done before every
// request on a connection of ours, when a connection closes and at the end of every job.
void AfxForgetPassword() noexcept;
