// Finding a program's window on the X server, for the desktop tests and the start-up benchmark.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstring>

// Windows of other programs come and go while the tree is walked: their errors are not ours.
inline int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The process that owns a window, from the _NET_WM_PID its toolkit sets; 0 when unknown.
inline pid_t WindowPid(Display* d, Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data) {
        if (count == 1 && format == 32)
            pid = (pid_t)*(unsigned long*)data;
        XFree(data);
    }
    return pid;
}

// The window titled `name` under `w` that belongs to process `pid` (any process when 0): a window of an earlier
// run may still be on its way out.
inline bool FindByName(Display* d, Window w, const char* name, pid_t pid, Window* found)
{
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        bool match = strcmp(title, name) == 0 && (pid == 0 || WindowPid(d, w) == pid);
        XFree(title);
        if (match) {
            *found = w;
            return true;
        }
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n))
        return false;
    bool ok = false;
    for (unsigned i = 0; i < n && !ok; i++)
        ok = FindByName(d, kids[i], name, pid, found);
    if (kids)
        XFree(kids);
    return ok;
}
