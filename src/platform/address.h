// The web-page control's address, and the checks an address passes before it is opened.
#pragma once

#include <string>

// The address opened by the web-page control: https://HOST/index.php?computer=win for the host set at build time, or
// with none, the file URL of the manual page in the data folder the game runs from (data/manual.html).
const char* WebPageAddress();
// The same for a given host and folder holding data/ (an absolute path): the host's page, or the manual page's
// file URL with every byte but letters, digits and "/-._~" percent-encoded; "" for a folder that is not absolute.
std::string WebPageAddressFor(const char* host, const char* folder);
// True for a plain host name: letters, digits, hyphens and dots, no empty label.
bool IsPlainHostName(const char* host);
// An address the opener may be handed: http(s), a plain host, nothing but visible ASCII after it; or a file URL of
// the game's own making, of an absolute path to an .html page with nothing in it to climb out of its folder.
bool IsPlainWebAddress(const char* address);
