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
    Module.storage = { home: home, busy: false, again: false, tell: tell };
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
        _MarvoletStorageReady();
    });
});

EM_JS(void, WriteBack, (), {
    var storage = Module.storage;
    if (!storage)
        return;
    if (storage.busy) {
        storage.again = true;
        return;
    }
    storage.busy = true;
    var write = function() {
        storage.again = false;
        FS.syncfs(false, function(problem) {
            if (problem)
                storage.tell("The browser refused to keep the latest settings or statistics, perhaps its storage is " +
                             "full: free some space for this site or allow it more", problem);
            if (storage.again)
                return write();
            storage.busy = false;
            if (Module.onStorageKept)
                Module.onStorageKept();
        });
    };
    write();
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
