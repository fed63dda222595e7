// The web-page control's address, and the checks an address passes before it is opened.
#include "platform/address.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

static bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static int HexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The bytes a manual page's path keeps as they are in its file URL.
static bool IsUrlPathChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c != 0 && strchr("/-._~", c));
}

std::string WebPageAddressFor(const char* host, const char* folder)
{
    if (host != nullptr && *host != 0)
        return std::string("https://") + host + "/index.php?computer=win";
    if (folder == nullptr || folder[0] != '/')
        return "";
    std::string url = "file://";
    std::string path = std::string(folder) + (folder[1] != 0 ? "/" : "") + "data/manual.html";
    for (unsigned char c : path) {
        if (IsUrlPathChar((char)c)) {
            url += (char)c;
        } else {
            char escaped[4];
            snprintf(escaped, sizeof(escaped), "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

// The address last made by WebPageAddress, kept for the caller.
static std::string webAddress;

const char* WebPageAddress()
{
    // start-up has made the folder that holds data/ the working folder
    char folder[4096];
    webAddress = WebPageAddressFor(MARVOLET_WEB_HOST, getcwd(folder, sizeof(folder)));
    return webAddress.c_str();
}

static bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// The same rule as the build's check of MARVOLET_WEB_HOST, over the first length characters: labels of
// 1 to 63 characters, 253 in all, as DNS allows.
static bool IsPlainHostSpan(const char* host, size_t length)
{
    if (length == 0 || length > 253)
        return false;
    size_t start = 0;
    while (start <= length) {
        size_t end = start;
        while (end < length && host[end] != '.') {
            if (!IsHostChar(host[end]))
                return false;
            end++;
        }
        if (end == start || end - start > 63 || host[start] == '-' || host[end - 1] == '-')
            return false;
        start = end + 1;
    }
    return true;
}

bool IsPlainHostName(const char* host)
{
    return host != nullptr && IsPlainHostSpan(host, strlen(host));
}

// A file URL of the game's own making: an absolute path of letters, digits, "/-._~" and percent escapes, to a
// page ending in .html, with no "." or ".." step and no empty one.
static bool IsManualAddress(const char* address)
{
    if (strncmp(address, "file:///", 8) != 0)
        return false;
    const char* path = address + 7;
    size_t length = strlen(path);
    if (length < 6 || strcmp(path + length - 5, ".html") != 0)
        return false;
    for (const char* c = path; *c; c++) {
        if (*c == '%') {
            // an escape of the game's own: never of a byte that is kept as it is, a slash, a backslash or NUL
            if (!IsHexDigit(c[1]) || !IsHexDigit(c[2]))
                return false;
            int byte = HexValue(c[1]) * 16 + HexValue(c[2]);
            if (byte == 0 || byte == '\\' || IsUrlPathChar((char)byte))
                return false;
            c += 2;
        } else if (!IsUrlPathChar(*c)) {
            return false;
        }
    }
    return strstr(path, "//") == nullptr && strstr(path, "/./") == nullptr && strstr(path, "/../") == nullptr;
}

// A web address we are willing to hand over: http(s), a plain host, nothing but visible ASCII after it; or the
// manual page's file URL.
bool IsPlainWebAddress(const char* address)
{
    if (IsManualAddress(address))
        return true;
    const char* host;
    if (strncmp(address, "https://", 8) == 0)
        host = address + 8;
    else if (strncmp(address, "http://", 7) == 0)
        host = address + 7;
    else
        return false;

    size_t length = strcspn(host, "/?#");
    if (!IsPlainHostSpan(host, length))
        return false;
    for (const char* c = host + length; *c; c++)
        if (*c <= ' ' || *c >= 127 || *c == '"' || *c == '\'' || *c == '\\')
            return false;
    return true;
}
