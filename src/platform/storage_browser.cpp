// The home folder on Emscripten's IDBFS: one IndexedDB database of the page's origin holding the folder's files, read
// back at start and written after each save.
#include "platform/storage.h"

#include <emscripten.h>

static void (*storageReady)();

extern "C" EMSCRIPTEN_KEEPALIVE void MarvoletStorageReady()
{
    if (storageReady)
        storageReady();
    storageReady = nullptr;
}

// What the page shows when the browser refuses its storage (Module.onStorageProblem), else a console line.
EM_JS(void, MountAndRead, (), {
    var home = ENV.HOME || "/home/web_user";
    var tell = function(what, problem) {
        var text = what + " (" + (problem && (problem.name || problem.message) || problem) + ")";
        if (Module.onStorageProblem)
            Module.onStorageProblem(text, problem);
        else
            console.log(text);
    };
    // One write at a time; a save while one runs is written after it, once, whatever came meanwhile.
    var storage = { home: home, busy: false, again: false, tell: tell };
    storage.keep = function() {
        if (storage.busy) {
            storage.again = true;
            return;
        }
        storage.busy = true;
        storage.again = false;
        FS.syncfs(false, function(problem) {
            if (problem)
                tell("The browser refused to keep the latest settings or statistics, perhaps its storage is full: " +
                     "free some space for this site or allow it more", problem);
            storage.busy = false;
            if (storage.again)
                storage.keep();
            else if (Module.onStorageKept)
                Module.onStorageKept();
        });
    };
    Module.storage = storage;
    try {
        FS.mkdirTree(home);
        FS.mount(IDBFS, {}, home);
    } catch (e) {
        tell("The browser gives this page no storage: nothing is kept after the tab closes", e);
        _MarvoletStorageReady();
        return;
    }
    FS.syncfs(true, function(problem) {
        if (problem)
            tell("The browser would not give back what this page kept: the game starts afresh", problem);
        // A tab put away or closed writes what is not yet kept (a broken file moved aside at start, a save whose
        // write the browser dropped), so that nothing waits for the next hand.
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden")
                storage.keep();
        });
        window.addEventListener("pagehide", function() { storage.keep(); });
        _MarvoletStorageReady();
    });
});

EM_JS(void, WriteBack, (), {
    if (Module.storage && Module.storage.keep)
        Module.storage.keep();
});

void OpenStorage(void (*ready)())
{
    storageReady = ready;
    MountAndRead();
}

void KeepStorage()
{
    WriteBack();
}
