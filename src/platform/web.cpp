// Opening the maker's web page on the desktop through xdg-open.
#include "platform/web.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

const char* WebPageAddress()
{
    return "https://" MARVOLET_WEB_HOST "/index.php?computer=win";
}

static bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// The same rule as the build's check of MARVOLET_WEB_HOST, over the first length characters.
static bool IsPlainHostSpan(const char* host, size_t length)
{
    if (length == 0)
        return false;
    size_t start = 0;
    while (start <= length) {
        size_t end = start;
        while (end < length && host[end] != '.') {
            if (!IsHostChar(host[end]))
                return false;
            end++;
        }
        if (end == start || host[start] == '-' || host[end - 1] == '-')
            return false;
        start = end + 1;
    }
    return true;
}

bool IsPlainHostName(const char* host)
{
    return host != nullptr && IsPlainHostSpan(host, strlen(host));
}

// A web address we are willing to hand over: http(s), a plain host, nothing but visible ASCII after it.
static bool IsPlainWebAddress(const char* address)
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

bool OpenWebPage(const char* address)
{
    if (address == nullptr || !IsPlainWebAddress(address)) {
        // Shown with anything unprintable masked, so a bad address cannot play tricks on a terminal.
        printf("web page not opened: '");
        for (const char* c = address ? address : ""; *c; c++)
            putchar(*c >= ' ' && *c < 127 ? *c : '?');
        printf("' is not a web address on a plain host name\n");
        return false;
    }

    // Everything the child needs is made here: after fork it only spawns and leaves.
    char opener[] = "xdg-open";
    char* argv[3] = { opener, const_cast<char*>(address), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener keeps the standard streams but none of the game's windows, sockets or sound devices.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    pid_t child = fork();
    if (child == 0) {
        // This copy of the game starts the opener and leaves at once, so the opener is adopted by init
        // and never waited for. _exit: no atexit handlers, no stdio flush from the copy.
        pid_t opener_pid;
        int status = posix_spawnp(&opener_pid, opener, &actions, nullptr, argv, environ);
        _exit(status == 0 ? 0 : 1);
    }
    int forkError = errno;
    posix_spawn_file_actions_destroy(&actions);
    if (child < 0) {
        printf("web page not opened: cannot fork (%s)\n", strerror(forkError));
        return false;
    }

    int status = 0;
    pid_t reaped;
    do {
        reaped = waitpid(child, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // With SIGCHLD ignored the copy is reaped by the system and its answer is lost: count it as started.
    if (reaped < 0)
        return true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        printf("web page not opened: xdg-open could not be started\n");
        return false;
    }
    return true;
}
