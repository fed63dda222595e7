// Opening a data file without ever blocking on what stands in its place: only regular files are read as data.
#pragma once

// Called by the picture decoder, the sound loader and the window's icon, on any thread: opens path for reading
// when it is a regular file, checked before anything is read (a FIFO, a device or a folder in its place opens
// without waiting and is refused). The descriptor, blocking again and closed on exec, the caller's to close; or -1
// with *problem NULL when nothing opens there (missing, no permission), else what stands there instead.
int OpenDataFile(const char* path, const char** problem);
