// The game's window as the X server sees it: whether full screen took, and setting its size right when it did not.
#include "app/xwindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "gfx/view.h"

// SDL's own connection and its window; false where the window is no X window.
static bool XWindowOf(Display** display, Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == NULL)
        return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return true;
}

// The window's size now, as the X server has it.
static bool WindowSize(Display* display, Window window, int* w, int* h, int* screenW, int* screenH)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return false;
    *w = a.width;
    *h = a.height;
    *screenW = WidthOfScreen(a.screen);
    *screenH = HeightOfScreen(a.screen);
    return true;
}

// A property of window of 32-bit items, at most count of them, into items; how many it held.
static int CardinalProperty(Display* display, Window window, const char* name, long* items, int count)
{
    Atom atom = XInternAtom(display, name, True), type;
    if (atom == None)
        return 0;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, atom, 0, count, False, AnyPropertyType, &type, &format, &n, &after, &data)
            != Success
        || data == NULL)
        return 0;
    int got = format == 32 ? (int)(n < (unsigned long)count ? n : (unsigned long)count) : 0;
    for (int i = 0; i < got; i++)
        items[i] = ((long*)data)[i];  // Xlib hands 32-bit items over as longs
    XFree(data);
    return got;
}

// The screen's part that windows may take, as the window manager tells it (its panels left out); the whole screen
// where no window manager says.
struct Area {
    int x, y, w, h;
};
static Area WorkArea(Display* display, Window window)
{
    XWindowAttributes a;
    Area area = { 0, 0, 0, 0 };
    if (!XGetWindowAttributes(display, window, &a))
        return area;
    area.w = WidthOfScreen(a.screen);
    area.h = HeightOfScreen(a.screen);
    Window root = RootWindowOfScreen(a.screen);
    long desktop = 0, box[4 * 32];
    CardinalProperty(display, root, "_NET_CURRENT_DESKTOP", &desktop, 1);
    int n = CardinalProperty(display, root, "_NET_WORKAREA", box, 4 * 32);
    if (desktop >= 0 && 4 * desktop + 3 < n && box[4 * desktop + 2] > 0 && box[4 * desktop + 3] > 0)
        area = { (int)box[4 * desktop], (int)box[4 * desktop + 1], (int)box[4 * desktop + 2],
                 (int)box[4 * desktop + 3] };
    return area;
}

// The window manager's frame around the window: left, right, top, bottom; none without a window manager.
static void FrameExtents(Display* display, Window window, long extents[4])
{
    extents[0] = extents[1] = extents[2] = extents[3] = 0;
    // The frame is told on the top-level window: SDL's own, or the one its window lies in.
    for (int depth = 0; depth < 4 && window != None; depth++) {
        if (CardinalProperty(display, window, "_NET_FRAME_EXTENTS", extents, 4) == 4)
            return;
        Window root, parent, *children = NULL;
        unsigned int n = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &n))
            return;
        if (children != NULL)
            XFree(children);
        if (parent == root)
            return;
        window = parent;
    }
}

bool WindowBecomes(bool full, int width, int height, double seconds)
{
    Display* display;
    Window window;
    if (!XWindowOf(&display, &window))
        return true;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int w, h, screenW, screenH;
        XSync(display, False);
        if (!WindowSize(display, window, &w, &h, &screenW, &screenH))
            return false;
        if (full ? w == screenW && h == screenH : w == width && h == height)
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Where a window of width x height with its frame goes so that it stays on the work area: about the centre the
// window has now, moved in from any edge it would pass. The frame's top left corner, in the root's pixels; false
// when it may stay where it is.
static bool PlaceOnScreen(Display* display, Window window, int width, int height, int* frameX, int* frameY)
{
    XWindowAttributes a;
    Window child;
    int x, y;
    if (!XGetWindowAttributes(display, window, &a)
        || !XTranslateCoordinates(display, window, RootWindowOfScreen(a.screen), 0, 0, &x, &y, &child))
        return false;
    long f[4];
    FrameExtents(display, window, f);
    Area area = WorkArea(display, window);
    const int outerW = width + (int)(f[0] + f[1]), outerH = height + (int)(f[2] + f[3]);
    int left = x - (int)f[0], top = y - (int)f[2];
    // the place it has, while the whole grown window stays on the area
    if (left >= area.x && top >= area.y && left + outerW <= area.x + area.w && top + outerH <= area.y + area.h)
        return false;
    left = x + a.width / 2 - width / 2 - (int)f[0];
    top = y + a.height / 2 - height / 2 - (int)f[2];
    left = left + outerW > area.x + area.w ? area.x + area.w - outerW : left;
    top = top + outerH > area.y + area.h ? area.y + area.h - outerH : top;
    *frameX = left < area.x ? area.x : left;
    *frameY = top < area.y ? area.y : top;
    return true;
}

bool SetWindowSize(int width, int height)
{
    Display* display;
    Window window;
    if (!XWindowOf(&display, &window))
        return false;
    // A window that grows keeps to the screen (without a window manager nothing else would move it).
    int frameX, frameY;
    bool move = PlaceOnScreen(display, window, width, height, &frameX, &frameY);
    // SDL takes a size from the X server only when it changes: one pixel more, then the window's own size.
    XResizeWindow(display, window, width + 1, height);
    XSync(display, False);
    if (move)
        XMoveResizeWindow(display, window, frameX, frameY, (unsigned)width, (unsigned)height);
    else
        XResizeWindow(display, window, width, height);
    XSync(display, False);
    bool sized = WindowBecomes(false, width, height, 0.5);
    // The events that tell SDL the sizes are read now, before the next frame reads the pointer.
    SDL_PumpEvents();
    return sized;
}

bool WindowAndScreenSize(int* width, int* height, int* screenWidth, int* screenHeight)
{
    Display* display;
    Window window;
    if (!XWindowOf(&display, &window) || !WindowSize(display, window, width, height, screenWidth, screenHeight))
        return false;
    // The room a window's inside has: the work area, less the frame the window manager puts around it.
    Area area = WorkArea(display, window);
    long f[4];
    FrameExtents(display, window, f);
    *screenWidth = area.w - (int)(f[0] + f[1]);
    *screenHeight = area.h - (int)(f[2] + f[3]);
    return true;
}

void ReleaseButtonsNotHeld()
{
    Display* display;
    Window window;
    if (!XWindowOf(&display, &window))
        return;
    Window root, child;
    int rootX, rootY, x, y;
    unsigned int mask;
    if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return;
    static const unsigned int buttons[3] = { Button1, Button2, Button3 };
    static const unsigned int held[3] = { Button1Mask, Button2Mask, Button3Mask };
    for (int b = 0; b < 3; b++) {
        if (mask & held[b])
            continue;
        // SDL ignores the release of a button it does not hold: sent for every button that is up.
        XEvent release = {};
        release.xbutton.type = ButtonRelease;
        release.xbutton.display = display;
        release.xbutton.window = window;
        release.xbutton.root = root;
        release.xbutton.time = CurrentTime;
        release.xbutton.x = x;
        release.xbutton.y = y;
        release.xbutton.x_root = rootX;
        release.xbutton.y_root = rootY;
        release.xbutton.state = mask | held[b];
        release.xbutton.button = buttons[b];
        release.xbutton.same_screen = True;
        XSendEvent(display, window, False, ButtonReleaseMask, &release);
    }
    XFlush(display);
}

// Where a visual's mask puts a colour channel: its lowest bit and its width.
struct ChannelPlace {
    int shift = 0, bits = 0;
};

static ChannelPlace PlaceOf(unsigned long mask)
{
    ChannelPlace p;
    if (mask == 0)
        return p;
    while (!(mask >> p.shift & 1))
        p.shift++;
    while (p.shift + p.bits < (int)(8 * sizeof(mask)) && mask >> (p.shift + p.bits) & 1)
        p.bits++;
    return p;
}

// An eight-bit channel value in its place.
static unsigned long Channel(unsigned char value, ChannelPlace p)
{
    if (p.bits == 0)
        return 0;
    unsigned long v = p.bits >= 8 ? (unsigned long)value << (p.bits - 8) : (unsigned long)value >> (8 - p.bits);
    return v << p.shift;
}

bool PutWindowPicture(const unsigned char* rgb, int width, int height)
{
    Display* display;
    Window window;
    if (!XWindowOf(&display, &window))
        return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.width != width || a.height != height
        || (a.visual->c_class != TrueColor && a.visual->c_class != DirectColor))
        return false;
    XImage* image = XCreateImage(display, a.visual, (unsigned)a.depth, ZPixmap, 0, NULL, (unsigned)width,
                                 (unsigned)height, 32, 0);
    if (image == NULL)
        return false;
    image->data = (char*)malloc((size_t)image->bytes_per_line * (size_t)height);
    if (image->data == NULL) {
        XDestroyImage(image);
        return false;
    }
    const ChannelPlace r = PlaceOf(a.visual->red_mask), g = PlaceOf(a.visual->green_mask),
                       b = PlaceOf(a.visual->blue_mask);
    const uint16_t one = 1;
    // Four bytes a pixel in this machine's order, the usual case, are written whole; any other layout by Xlib.
    bool direct = image->bits_per_pixel == 32 && (image->byte_order == LSBFirst) == (*(const char*)&one == 1);
    for (int y = 0; y < height; y++) {
        uint32_t* row = (uint32_t*)(image->data + (size_t)y * (size_t)image->bytes_per_line);
        for (int x = 0; x < width; x++) {
            const unsigned char* p = rgb + ((size_t)y * (size_t)width + (size_t)x) * 3;
            unsigned long pixel = Channel(p[0], r) | Channel(p[1], g) | Channel(p[2], b);
            if (direct)
                row[x] = (uint32_t)pixel;
            else
                XPutPixel(image, x, y, pixel);
        }
    }
    GC gc = XCreateGC(display, window, 0, NULL);
    XPutImage(display, window, gc, image, 0, 0, 0, 0, (unsigned)width, (unsigned)height);
    XFreeGC(display, gc);
    XDestroyImage(image);  // frees the pixels too
    XFlush(display);
    return true;
}

bool WindowScalesPicture()
{
    // The layer's own switch, on unless set to a false word.
    const char* scaling = getenv("SDL12COMPAT_OPENGL_SCALING");
    if (scaling == NULL || *scaling == '\0')
        return true;
    return strcmp(scaling, "0") != 0 && strcasecmp(scaling, "false") != 0 && strcasecmp(scaling, "no") != 0
        && strcasecmp(scaling, "off") != 0;
}

void FollowWindowSize(int width, int height)
{
    // The window's size now, not the event's: a later size may have come since, which sizing the buffer to an
    // earlier one would undo.
    Display* display;
    Window window;
    int screenW, screenH;
    if (XWindowOf(&display, &window)) {
        XSync(display, False);
        WindowSize(display, window, &width, &height, &screenW, &screenH);
    }
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (screen == NULL || width <= 0 || height <= 0 || (screen->w == width && screen->h == height))
        return;
    // as OpenGameWindow (app/startup) opened it, at full screen or not: the layer does not report the window's
    // resizable flag back
    const bool full = (screen->flags & SDL_FULLSCREEN) != 0;
    const Uint32 kept = SDL_OPENGL | SDL_DOUBLEBUF
        | (full                        ? SDL_FULLSCREEN
               : WindowScalesPicture() ? SDL_RESIZABLE
                                       : 0);
    if (SDL_SetVideoMode(width, height, 0, kept) == NULL) {
        printf("the window's new size is drawn scaled: %s\n", SDL_GetError());
        return;
    }
    SetDrawingSize(width, height);
}

// One coordinate pair of an event, mapped; a place left of or above the layout becomes one far beyond it.
static void MapPlace(Uint16* x, Uint16* y)
{
    int lx = *x, ly = *y;
    DrawingToLayout(&lx, &ly);
    *x = (Uint16)(lx < 0 ? 0xFFFF : lx);
    *y = (Uint16)(ly < 0 ? 0xFFFF : ly);
}

SDL_Event InLayout(const SDL_Event& event)
{
    SDL_Event e = event;
    ViewFit fit = CurrentViewFit();
    if (fit.scale == 1 && fit.left == 0 && fit.top == 0)
        return e;
    if (e.type == SDL_MOUSEMOTION)
        MapPlace(&e.motion.x, &e.motion.y);
    else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
        MapPlace(&e.button.x, &e.button.y);
    return e;
}
