#pragma once
// Fatal signals: a text record (signal, address, backtrace) goes to "dumpfile.dmp" in the
// current folder, and a fresh process of this executable shows the crash notice, since
// nothing of the toolkit may run inside a signal handler.

// Installs the handler on an alternate stack. Call once, early.
void installCrashHandler();

// The environment variable that makes a started studio show only the crash notice.
constexpr const char *kCrashNoticeVariable = "LUMORA_CRASH_NOTICE";
