// Opening the maker's web page on the desktop.
#pragma once

// The address opened by the web-page control, built from the host set at build time.
const char* WebPageAddress();
// True for a plain host name: letters, digits, hyphens and dots, no empty label.
bool IsPlainHostName(const char* host);
// Called by the web-page control: starts the desktop's opener on the address without waiting; false when it cannot.
// At most one start a second, and none while the opener it started last still runs: false then too.
bool OpenWebPage(const char* address);
