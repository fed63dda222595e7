// Picture files to pixels as GL reads them: probing a request's three extensions, decoding, converting. No GL.
#pragma once

#include <cstddef>

struct SDL_Surface;

constexpr int TEXTURE_PATH_SIZE = 255;  // a probed file's path, counting its terminating zero

// What the probe and the decoder made of one request.
enum DecodeOutcome {
    DECODE_PENDING,        // not decoded yet (a request decoded ahead, still on the worker)
    DECODED,               // image holds the picture
    DECODE_NAME_TOO_LONG,  // a probed path would not fit path
    DECODE_NOT_FOUND,      // none of the three files opens
    DECODE_FAILED,         // path opens but does not decode; reason says why
};
struct Decoded {
    DecodeOutcome outcome;
    char path[TEXTURE_PATH_SIZE];  // the file the probe found
    char reason[256];              // why it did not decode, for DECODE_FAILED
    SDL_Surface* image;            // the picture as the upload reads it, for DECODED; its owner frees it (FreeDecoded)
    void* mapped;                  // image's pixels when they live in a mapping of their own, else NULL
    size_t mappedSize;             // bytes of that mapping
};

// The widest picture the decoder makes a surface of, in pixels; a wider one is refused from its header.
constexpr int DECODE_WIDEST = 16383;

extern int largestTexture;  // the GL's largest texture side in pixels, 0 until known; written by InitGLState (gfx/view)

// Called by LoadTexture and the decoding-ahead worker, on any thread: probes dir + base as .jpg, .png, .tga in turn
// and decodes the first found into 24-bit RGB, or 32-bit RGBA when it carries alpha or a colour key, rows padded to
// 4 bytes. Only a regular file is read (anything else there is refused unread); a picture whose header gives a
// width beyond DECODE_WIDEST is refused before decoding, named larger than the GL takes when it is beyond
// largestTexture too. Touches no GL and writes no shared variable; SDL_image must have been initialised when
// threads share it.
void DecodeTexture(const char* dir, const char* base, Decoded* d);
// Frees what a decode left, its mapping included; NULL pictures included.
void FreeDecoded(Decoded* d);
