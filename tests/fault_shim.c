/* Preloaded into the game by the bad-file tests: the faults of a full disk and of a file or folder the player may
   not use, which the tests, running as root, cannot make with permissions.
   MARVOLET_FAULT_ENOSPC=TEXT: write() to a file whose path contains TEXT fails with ENOSPC (as on /dev/full).
   MARVOLET_FAULT_UNREADABLE=TEXT: opening a path that ends in TEXT fails with EACCES (a file not ours to read).
   MARVOLET_FAULT_UNWRITABLE=TEXT: creating a file whose path contains TEXT fails with EACCES (a folder not ours). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int Matches(const char* variable, const char* path)
{
    const char* text = getenv(variable);
    return text && *text && path && strstr(path, text) != NULL;
}

static int FdMatches(const char* variable, int fd)
{
    char link[64], path[4096];
    snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof(path) - 1);
    if (n <= 0)
        return 0;
    path[n] = 0;
    return Matches(variable, path);
}

ssize_t write(int fd, const void* data, size_t size)
{
    static ssize_t (*real)(int, const void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (fd > 2 && FdMatches("MARVOLET_FAULT_ENOSPC", fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}

static mode_t ModeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
}

static int EndsWith(const char* variable, const char* path)
{
    const char* text = getenv(variable);
    size_t n = text ? strlen(text) : 0, size = path ? strlen(path) : 0;
    return n > 0 && size >= n && strcmp(path + size - n, text) == 0;
}

static int Refused(const char* path, int flags)
{
    if (!EndsWith("MARVOLET_FAULT_UNREADABLE", path) && !((flags & O_CREAT) && Matches("MARVOLET_FAULT_UNWRITABLE", path)))
        return 0;
    errno = EACCES;
    return 1;
}

int open(const char* path, int flags, ...)
{
    static int (*real)(const char*, int, ...);
    if (!real)
        real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    va_list args;
    va_start(args, flags);
    mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(path, flags) ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    static int (*real)(const char*, int, ...);
    if (!real)
        real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    va_list args;
    va_start(args, flags);
    mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(path, flags) ? -1 : real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    static int (*real)(int, const char*, int, ...);
    if (!real)
        real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    va_list args;
    va_start(args, flags);
    mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Refused(path, flags) ? -1 : real(dir, path, flags, mode);
}
