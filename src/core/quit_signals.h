#pragma once
// Termination signals (SIGTERM, SIGINT, SIGHUP) as a quit that needs no confirmation: `kill`, Ctrl+C
// and a desktop logout have nobody at the window to answer the quit dialog.

/// Installs the handlers (and keeps SDL from turning these signals into its window quit event).
void sov_native_quit_signals_install(void);
/// The signal that asked the game to quit, or 0.
int sov_native_quit_signal(void);
