// Opening a data file without ever blocking on what stands in its place.
#include "base/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenDataFile(const char* path, const char** problem)
{
    *problem = nullptr;
    // Without O_NONBLOCK a FIFO would wait here for a writer that never comes.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        *problem = known && S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}
