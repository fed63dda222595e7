// The process's files on this system: its standard streams, the folder of data/ and the XDG folders.
#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MARVOLET_INSTALLED_DATA
#error "MARVOLET_INSTALLED_DATA: the absolute path of the installed data folder"
#endif

int OpenStandardStreams()
{
    // Runs upward because open gives the lowest free number: with the streams below fd already
    // filled, the new descriptor normally is fd itself. A bit is set even if /dev/null then fails
    // to open. With streams 0 and 2 closed the result is 1 + 4 = 5.
    int closed = 0;
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closed |= 1 << fd;
        int opened = open("/dev/null", O_RDWR);
        // A descriptor that landed on fd must stay open; one with another number is copied onto fd
        // and let go.
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}

static bool HoldsData(const std::string& folder)
{
    // stat follows links, so a link to a folder counts as data/ too. An empty folder would test
    // /data at the root, which is why FindDataFolder passes over empty candidates.
    struct stat s;
    return stat((folder + "/data").c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// The folder part of a path: "" for a bare name, "/" for a name at the root.
static std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The source tree a build tree's binary was configured from, as the build recorded it beside the binary (never
// installed); "" when there is no such record.
static std::string RecordedSourceFolder(const std::string& exe)
{
    std::string folder;
    FILE* record = fopen((exe + ".source").c_str(), "r");
    if (record == nullptr)
        return folder;
    char line[PATH_MAX];
    if (fgets(line, sizeof(line), record) != nullptr) {
        folder = line;
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r'))
            folder.pop_back();
    }
    fclose(record);
    return folder;
}

bool FindDataFolder()
{
    char here[PATH_MAX];
    if (getcwd(here, sizeof(here)) == nullptr)
        snprintf(here, sizeof(here), ".");
    // The order is the precedence: working folder, executable's folder, installed folder, recorded
    // source tree. The two left empty are filled only if the executable's path can be read.
    std::string candidates[4] = { here, "", FolderOf(MARVOLET_INSTALLED_DATA), "" };
    char exe[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (length > 0) {
        exe[length] = 0;
        candidates[1] = FolderOf(exe);
        candidates[3] = RecordedSourceFolder(exe);
    }

    std::string tried;
    for (int i = 0; i < 4; i++) {
        const std::string& folder = candidates[i];
        // An empty or repeated candidate is passed over, so the message names each folder once.
        bool known = folder.empty();
        for (int j = 0; j < i; j++)
            known = known || folder == candidates[j];
        if (known)
            continue;
        // The working folder needs no chdir. Another that holds data/ but cannot be entered counts
        // as tried, and the search goes on.
        if (HoldsData(folder) && (i == 0 || chdir(folder.c_str()) == 0))
            return true;
        tried += (tried.empty() ? "" : ", ") + (folder == "/" ? "" : folder) + "/data";
    }
    printf("data folder not found: tried %s\n", tried.c_str());
    return false;
}

static std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* set = getenv(variable);
    if (set && set[0] == '/')
        return set;
    const char* home = getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + fallback;
    return "";
}

std::string SettingsPath()
{
    std::string base = XdgFolder("XDG_CONFIG_HOME", "/.config");
    // Without the empty check the path would start at the root.
    return base.empty() ? "" : base + "/poker-marvolet/settings";
}

std::string StatisticsPath()
{
    std::string base = XdgFolder("XDG_STATE_HOME", "/.local/state");
    return base.empty() ? "" : base + "/poker-marvolet/statistics";
}
