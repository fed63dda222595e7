// Decoding the next loads' pictures on a thread of its own while the loader uploads, and handing them over in order.
#pragma once

struct Decoded;  // gfx/decode.h: what a load takes over
struct SDL_Surface;

// Called by loadgraphic before its loads: decodes the files of these requests, in this order, on a thread of its
// own. A LoadTexture of the next of them in order takes its picture (waiting for it) instead of reading the file;
// any other load reads its own. The messages, the load order, the GL names and the cache stay as without it.
void DecodeAhead(const char* const* requests, int count);
// Called by loadgraphic after its loads: waits for the thread and frees the pictures no load took.
void EndDecodeAhead();

// Called by LoadTexture, main thread: the decoded picture of filename when it is the next request decoded ahead,
// waited for, and the caller's to free; false for any other request.
bool TakeDecoded(const char* filename, Decoded* d);
// Called by the start-up's sketch, main thread: the decoded picture of filename, a request not yet taken, waited
// for. It stays the request's, for its load to take; NULL when filename is no such request or did not decode.
const SDL_Surface* DecodedAhead(const char* filename);
// Called by LoadTexture for a request it passes by (found in the cache, refused): its picture is not needed.
void PassDecoded(const char* filename);
