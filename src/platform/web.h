// Opening the maker's web page on the desktop.
#pragma once

// The address and its checks, which the opener makes before it opens one.
#include "platform/address.h"

// Called by the web-page control: starts the desktop's opener on the address without waiting; false when it cannot.
// Only an http(s) address on a plain host, or a file URL of an absolute path to an .html page with nothing in it to
// climb out of its folder, is opened.
// At most one start a second, and none while the opener it started last still runs: false then too.
bool OpenWebPage(const char* address);
