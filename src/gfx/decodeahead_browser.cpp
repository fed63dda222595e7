// Decoding ahead in the browser: the page has one thread, and the browser decoded every picture as the data arrived,
// so each load reads its own file.
#include "gfx/decodeahead.h"

void DecodeAhead(const char* const*, int)
{
}

void EndDecodeAhead()
{
}

bool TakeDecoded(const char*, Decoded*)
{
    return false;
}

const SDL_Surface* DecodedAhead(const char*)
{
    return nullptr;
}

void PassDecoded(const char*)
{
}
