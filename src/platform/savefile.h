// Small files kept between runs: read without blocking on whatever sits at the name, written whole or not at all,
// a broken one moved aside rather than lost (the newest few of them), and a lock beside a file that games sharing it
// take in turn. POSIX only.
#pragma once

#include <string>

// What ReadSmallFile found at a name.
enum ReadOutcome {
    READ_OK,           // a regular file of at most the cap, read whole
    READ_MISSING,      // nothing there (nor the folder)
    READ_NOT_REGULAR,  // a folder, a FIFO, a device or a socket: never read
    READ_TOO_BIG,      // a regular file larger than the cap: never read
    READ_FAILED,       // it could not be opened or read (errno in *error)
};

// Called at start-up by app/persist: the regular file at path, when it is no larger than cap bytes, into out.
// Opens with O_NONBLOCK, so a FIFO or a device at the name never holds the game up; *error gets errno on failure.
ReadOutcome ReadSmallFile(const std::string& path, size_t cap, std::string& out, int* error);
// Called by app/persist for every save: data into a temporary file beside path, flushed and synced, renamed over
// path, the folder synced. 0 on success (path then holds data), else errno (path is as it was, the temporary file
// removed). Creates the missing folders of path first.
int WriteWholeFile(const std::string& path, const std::string& data);
// Called by app/persist for a file that does not parse, and by --reset-stats: path renamed to
// PATH.WHY-YYYYMMDD-HHMMSS (UTC; -2, -3... when taken). The new name, or "" with errno in *error. With before, the
// name is given to it first and nothing is moved when it returns false (*error ECANCELED).
std::string MoveAside(const std::string& path, const char* why, int* error,
                      bool (*before)(const std::string& path, const std::string& aside) = nullptr);
// Called by app/persist after a move aside: of the PATH.WHY-* files (not folders) only the newest keep stay, and of
// those the older ones only while all kept come to at most bytes; the newest always stays.
void PruneAside(const std::string& path, const char* why, int keep, unsigned long long bytes);
// Called by app/persist around each save of a file that other games may save too: an exclusive lock on PATH.lock
// (made with the folders as needed), waited for up to about two seconds. 0 with the lock's descriptor in *held,
// else errno (EWOULDBLOCK when another game held it all that time).
int LockBeside(const std::string& path, int* held);
// The lock given back and its file removed.
void UnlockBeside(const std::string& path, int held);
// Called at start-up by app/persist: the temporary files of path left by a game killed while saving
// (PATH.tmp-PID of a process that is gone) removed.
void RemoveStaleTemporaries(const std::string& path);
// The folders of path made as needed (mode 0700, as the desktop's own); 0 or errno.
int MakeFolders(const std::string& folder);
