// The game's window as the X server sees it: whether full screen took, and setting its size right when it did not.
#include "app/xwindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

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

bool SetWindowSize(int width, int height)
{
    Display* display;
    Window window;
    if (!XWindowOf(&display, &window))
        return false;
    // SDL takes a size from the X server only when it changes: one pixel more, then the window's own size.
    XResizeWindow(display, window, width + 1, height);
    XSync(display, False);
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
    return XWindowOf(&display, &window) && WindowSize(display, window, width, height, screenWidth, screenHeight);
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
