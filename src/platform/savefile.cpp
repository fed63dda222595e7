// Small files kept between runs: read without blocking, written whole, a broken one moved aside.
#include "platform/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

ReadOutcome ReadSmallFile(const std::string& path, size_t cap, std::string& out, int* error)
{
    out.clear();
    *error = 0;
    // O_NOCTTY keeps a terminal at the name from becoming the process's controlling one, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = errno;
        // ENOTDIR means a part of the path is a plain file, so nothing can exist below it; that
        // counts as missing, not as a failure.
        return errno == ENOENT || errno == ENOTDIR ? READ_MISSING : READ_FAILED;
    }
    struct stat st;
    // Asked of the open descriptor, not the name, so type and size belong to the very file read
    // below even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        *error = errno;
        close(fd);
        return READ_FAILED;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return READ_NOT_REGULAR;
    }
    if ((unsigned long long)st.st_size > cap) {
        close(fd);
        return READ_TOO_BIG;
    }
    // One byte beyond the cap tells a file that grew since fstat.
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = errno;
            close(fd);
            return READ_FAILED;
        }
        if (n == 0)
            break;
        out.append(buffer, (size_t)n);
        // With a cap of 10000, a file that has grown to 13000 bytes is given up after the third
        // block, at 12288. What was read is dropped, so no cut-off content reaches the caller.
        if (out.size() > cap) {
            close(fd);
            out.clear();
            return READ_TOO_BIG;
        }
    }
    close(fd);
    return READ_OK;
}

int MakeFolders(const std::string& folder)
{
    // Recurses up to the nearest folder that exists, then makes the missing ones from there down.
    // An empty name, or a lone one with no slash, has no parent to make.
    if (folder.empty())
        return 0;
    struct stat st;
    if (stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        int failed = MakeFolders(folder.substr(0, slash));
        if (failed)
            return failed;
    }
    // EEXIST is no failure: another process may have made the folder since the stat above.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

static std::string FolderOf(const std::string& path)
{
    // "settings" gives ".", "/settings" gives "/" and "/a/settings" gives "/a", so the result can
    // always be opened as a folder.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

static int WriteAll(int fd, const std::string& data)
{
    // write may take only part of the data, so each turn goes on from what is done. A write of
    // nothing is reported as a full disk, or the loop might never end.
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += (size_t)n;
    }
    return 0;
}

int WriteWholeFile(const std::string& path, const std::string& data)
{
    std::string folder = FolderOf(path);
    int failed = MakeFolders(folder);
    if (failed)
        return failed;
    // A name of this process's own: two games saving at once never write into one temporary file.
    std::string temporary = path + ".tmp-" + std::to_string((long)getpid());
    // O_TRUNC empties a leftover of an earlier process that had the same number, and O_NOFOLLOW
    // makes the open fail on a symbolic link at the name.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    failed = WriteAll(fd, data);
    // Synced before the rename: otherwise a crash could leave path naming a file whose data never
    // reached the disk.
    if (!failed && fsync(fd) != 0)
        failed = errno;
    // The descriptor is closed whatever happened before, and the first error is the one kept.
    if (close(fd) != 0 && !failed)
        failed = errno;
    if (!failed && rename(temporary.c_str(), path.c_str()) != 0)
        failed = errno;
    if (failed) {
        unlink(temporary.c_str());
        return failed;
    }
    // The rename itself reaches the disk with the folder's own sync.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures here are not reported, as path already holds the new data.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 0;
}

std::string MoveAside(const std::string& path, const char* why, int* error,
                      bool (*before)(const std::string& path, const std::string& aside))
{
    char stamp[32];
    time_t now = time(NULL);
    struct tm utc;
    gmtime_r(&now, &utc);
    strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &utc);
    std::string base = path + "." + why + "-" + stamp;
    // After the last name of this second that is taken, so that the numbers keep their order when the oldest of
    // them have been removed.
    auto name = [&](int n) { return n == 1 ? base : base + "-" + std::to_string(n); };
    // Looks through all the numbers rather than stopping at the first gap: with only -2 and -3
    // left, the next name is -4, not the bare one, which PruneAside would take for the oldest.
    int last = 0;
    for (int n = 1; n < 1000; n++) {
        struct stat st;
        if (lstat(name(n).c_str(), &st) == 0)
            last = n;
    }
    // Numbers stop at 999, the three digits PruneAside recognises.
    if (last + 1 >= 1000) {
        *error = EEXIST;
        return "";
    }
    std::string aside = name(last + 1);
    // Runs before the rename, so it may already have acted on the new name when the rename fails.
    if (before && !before(path, aside)) {
        *error = ECANCELED;
        return "";
    }
    if (rename(path.c_str(), aside.c_str()) != 0) {
        *error = errno;
        return "";
    }
    *error = 0;
    return aside;
}

void RemoveStaleTemporaries(const std::string& path)
{
    std::string folder = FolderOf(path);
    std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
    DIR* dir = opendir(folder.c_str());
    if (dir == NULL)
        return;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size())
            continue;
        std::string digits = name.substr(prefix.size());
        // At most nine digits, so the number fits a pid_t.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        long pid = atol(digits.c_str());
        // Signal 0 only asks whether the process exists. Just ESRCH proves it gone; EPERM means it
        // lives under another user, and its file stays.
        if (pid == (long)getpid() || kill((pid_t)pid, 0) == 0 || errno != ESRCH)
            continue;
        std::string stale = folder;
        stale += "/";
        stale += name;
        unlink(stale.c_str());
    }
    closedir(dir);
}

void PruneAside(const std::string& path, const char* why, int keep, unsigned long long bytes)
{
    std::string folder = FolderOf(path);
    std::string prefix = path.substr(path.find_last_of('/') + 1) + "." + why + "-";
    struct Aside {
        std::string name;
        int number;  // the -2, -3... of a name taken in the same second
        unsigned long long size;
    };
    std::vector<Aside> asides;
    DIR* dir = opendir(folder.c_str());
    if (dir == NULL)
        return;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // NAME.WHY-YYYYMMDD-HHMMSS and an optional -N: nothing else at such a name is removed.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // substr throws when it starts beyond the end, hence the min for a name shorter than
        // prefix and stamp.
        std::string stamp = name.substr(prefix.size(), 15),
                    rest = name.substr(std::min(name.size(), prefix.size() + 15));
        bool shaped = stamp.size() == 15 && stamp[8] == '-'
            && stamp.substr(0, 8).find_first_not_of("0123456789") == std::string::npos
            && stamp.substr(9).find_first_not_of("0123456789") == std::string::npos
            && (rest.empty()
                || (rest.size() > 1 && rest.size() <= 4 && rest[0] == '-'
                    && rest.find_first_not_of("0123456789", 1) == std::string::npos));
        struct stat st;
        std::string path = folder;
        path += "/";
        path += name;
        if (!shaped || lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        asides.push_back({ name, rest.empty() ? 1 : atoi(rest.c_str() + 1), (unsigned long long)st.st_size });
    }
    closedir(dir);
    // Newest first. The stamp has a fixed width, so text order is time order; the number is
    // compared as a number, since as text -10 would come before -2.
    std::sort(asides.begin(), asides.end(), [&](const Aside& a, const Aside& b) {
        int order = a.name.compare(prefix.size(), 15, b.name, prefix.size(), 15);
        return order != 0 ? order > 0 : a.number > b.number;
    });
    unsigned long long total = 0;
    for (size_t n = 0; n < asides.size(); n++) {
        // Only kept files count towards total. With keep 3 and bytes 100, sizes 60, 50 and 30 from
        // the newest: 60 stays, 50 would make 110 and goes, 30 makes 90 and stays.
        if (n == 0 || ((int)n < keep && total + asides[n].size <= bytes))
            total += asides[n].size;
        else
            unlink((folder + "/" + asides[n].name).c_str());
    }
}

int LockBeside(const std::string& path, int* held)
{
    *held = -1;
    int failed = MakeFolders(FolderOf(path));
    if (failed)
        return failed;
    std::string name = path + ".lock";
    // The holder removes the file as it lets go: a lock taken on a file no longer at the name is no lock, and is
    // taken again on the one there now.
    for (int tries = 0; tries < 200; tries++) {
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return errno;
        // Does not block, so the wait stays bounded: 200 tries with 10 ms between them make the
        // two seconds.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, as close may change errno.
            int error = errno;
            close(fd);
            if (error != EWOULDBLOCK && error != EINTR)
                return error;
            usleep(10000);
            continue;
        }
        // The same device and inode show that the name still leads to the file locked here.
        struct stat mine, there;
        if (fstat(fd, &mine) == 0 && stat(name.c_str(), &there) == 0 && mine.st_dev == there.st_dev
            && mine.st_ino == there.st_ino) {
            *held = fd;
            return 0;
        }
        close(fd);
    }
    return EWOULDBLOCK;
}

void UnlockBeside(const std::string& path, int held)
{
    if (held < 0)
        return;
    // Removed while the lock is still held. Closed first, another game could lock this file and
    // then lose its name to the unlink, and a third would lock a new file beside it: two holders
    // at once.
    unlink((path + ".lock").c_str());
    close(held);
}
