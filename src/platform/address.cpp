// The maker's web page: its address, and the checks an address passes before it is opened.
#include "platform/address.h"

#include <cstring>

const char* WebPageAddress()
{
    return "https://" MARVOLET_WEB_HOST "/index.php?computer=win";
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

bool IsPlainWebAddress(const char* address)
{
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
