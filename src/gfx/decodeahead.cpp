// Decoding the next loads' pictures on a thread of its own while the loader uploads, and handing them over in order.
#include "gfx/decodeahead.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <sys/mman.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "gfx/decode.h"
#include "gfx/texcache.h"

// A worker's picture moved into a mapping of its own: what the worker allocated it frees at once, so its malloc
// arena (which never gives its top back to the system) holds no more than one picture's decoding.
static void MoveOutOfArena(Decoded* d)
{
    SDL_Surface* s = d->image;
    size_t size = (size_t)s->pitch * s->h;
    void* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED)
        return;
    SDL_LockSurface(s);
    memcpy(pixels, s->pixels, size);
    SDL_UnlockSurface(s);
    const SDL_PixelFormat* f = s->format;
    SDL_Surface* moved = SDL_CreateRGBSurfaceFrom(pixels, s->w, s->h, f->BitsPerPixel, s->pitch, f->Rmask, f->Gmask,
                                                  f->Bmask, f->Amask);
    if (moved == NULL) {
        munmap(pixels, size);
        return;
    }
    SDL_FreeSurface(s);
    d->image = moved;
    d->mapped = pixels;
    d->mappedSize = size;
}

// The requests decoded ahead, in load order, and the worker decoding them. One worker keeps ahead of the loads; each
// worker's malloc arena keeps its largest decoding for good.
static struct {
    std::vector<std::string> requests;
    std::vector<Decoded> results;    // one per request; outcome DECODE_PENDING until the worker filled it
    size_t taken = 0;                // requests handed to LoadTexture or passed by it; main thread only
    std::mutex lock;                 // guards the outcomes
    std::condition_variable filled;  // the worker filled a result
    std::thread worker;
} ahead;

static void DecodeWorker()
{
    for (size_t i = 0; i < ahead.requests.size(); i++) {
        char dir[TEXTURE_DIR_SIZE], base[TEXTURE_BASE_SIZE], key[TEXTURE_KEY_SIZE];
        Decoded d = {};
        if (TextureKey(ahead.requests[i].c_str(), dir, sizeof(dir), base, sizeof(base), key, sizeof(key)))
            DecodeTexture(dir, base, &d);
        else
            d.outcome = DECODE_NAME_TOO_LONG;
        if (d.image != NULL)
            MoveOutOfArena(&d);
        std::lock_guard<std::mutex> hold(ahead.lock);
        ahead.results[i] = d;
        ahead.filled.notify_all();
    }
}

void DecodeAhead(const char* const* requests, int count)
{
    EndDecodeAhead();
    ahead.requests.assign(requests, requests + count);
    ahead.results.assign(count, Decoded{});
    // The decoders' libraries are set up here, so that the worker and a load of this thread never both do it.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    try {
        ahead.worker = std::thread(DecodeWorker);
    } catch (const std::system_error&) {
        // Without the thread every load reads its own file.
        ahead.requests.clear();
        ahead.results.clear();
    }
}

bool TakeDecoded(const char* filename, Decoded* d)
{
    if (ahead.taken >= ahead.requests.size() || ahead.requests[ahead.taken] != filename)
        return false;
    std::unique_lock<std::mutex> hold(ahead.lock);
    Decoded& r = ahead.results[ahead.taken];
    ahead.filled.wait(hold, [&r] { return r.outcome != DECODE_PENDING; });
    *d = r;
    r.image = NULL;
    r.mapped = NULL;
    ahead.taken++;
    return true;
}

const SDL_Surface* DecodedAhead(const char* filename)
{
    for (size_t i = ahead.taken; i < ahead.requests.size(); i++) {
        if (ahead.requests[i] != filename)
            continue;
        std::unique_lock<std::mutex> hold(ahead.lock);
        Decoded& r = ahead.results[i];
        ahead.filled.wait(hold, [&r] { return r.outcome != DECODE_PENDING; });
        return r.image;
    }
    return NULL;
}

void PassDecoded(const char* filename)
{
    Decoded d;
    if (TakeDecoded(filename, &d))
        FreeDecoded(&d);
}

void EndDecodeAhead()
{
    if (ahead.worker.joinable())
        ahead.worker.join();
    for (Decoded& r : ahead.results)
        FreeDecoded(&r);
    ahead.results.clear();
    ahead.requests.clear();
    ahead.taken = 0;
}
