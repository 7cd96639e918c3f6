#pragma once

// Keeps Qt's notes for developers off standard error where they say nothing to a user: run
// from cron, every "XDG_RUNTIME_DIR not set" would reach the user's mail. Every other
// message goes on to the handler that was there before.
void AfxQuietQtNotices();
