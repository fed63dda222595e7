// Opening the maker's web page from the page: a new tab through window.open.
#include "platform/web.h"

#include <cstdio>
#include <cstring>
#include <emscripten.h>

// The page's own address stays out of the new tab's reach (no opener); 0 when the browser refused the tab.
EM_JS(int, OpenTab, (const char* address), {
    var tab = window.open(UTF8ToString(address), '_blank');
    if (!tab)
        return 0;
    tab.opener = null;
    if (!Module.webShownAt) {
        Module.webShownAt = -1e9;
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "visible")
                Module.webShownAt = performance.now();
        });
    }
    return 1;
});

// Seconds since this page came back into view after a tab it opened hid it; large before.
EM_JS(double, SecondsSinceShown, (), { return (performance.now() - (Module.webShownAt || -1e9)) / 1000; });

// When the last tab was opened, in seconds of the page's clock; below 0 before the first.
static double tabOpened = -1;

bool OpenWebPage(const char* address)
{
    if (address == nullptr || !IsPlainWebAddress(address)) {
        printf("web page not opened: not a web address on a plain host name\n");
        return false;
    }
    // A double click, or a storm of clicks, opens one tab. A hidden page runs no frame, so a click that came as the
    // new tab took the front waits until the player comes back: it is part of the same storm.
    double now = emscripten_get_now() / 1000.0;
    if (tabOpened >= 0 && (now - tabOpened < 1.0 || SecondsSinceShown() < 0.5))
        return false;
    // Without a host the control opens the manual, which the page serves beside itself rather than as a file.
    if (strncmp(address, "file://", 7) == 0)
        address = "manual.html";
    if (!OpenTab(address)) {
        printf("web page not opened: the browser refused a new tab\n");
        return false;
    }
    tabOpened = now;
    return true;
}
