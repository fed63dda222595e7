// The maker's web page: its address, and the checks an address passes before it is opened.
#pragma once

// The address opened by the web-page control, built from the host set at build time.
const char* WebPageAddress();
// True for a plain host name: letters, digits, hyphens and dots, no empty label.
bool IsPlainHostName(const char* host);
// A web address the opener may be handed: http(s), a plain host, nothing but visible ASCII after it.
bool IsPlainWebAddress(const char* address);
