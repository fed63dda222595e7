// A small sound library with the classic FSOUND calls, written on OpenAL Soft.
// One OpenAL source per software channel, one buffer per sample; WAV decoded by SDL.
#pragma once

struct FSOUND_SAMPLE;  // one loaded sample (an OpenAL buffer and its own rate)

#define FSOUND_FREE      -1     // PlaySound: any free channel
#define FSOUND_UNMANAGED -2     // Sample_Load: not kept in a slot of the library
#define FSOUND_ALL       -3     // StopSound: every channel
#define FSOUND_LOOP_OFF  0x1    // Sample_SetMode: play once
#define FSOUND_NORMAL    0x130  // Sample_Load: 16-bit, mono, signed

enum FMOD_ERRORS {
    FMOD_ERR_NONE,
    FMOD_ERR_BUSY,
    FMOD_ERR_UNINITIALIZED,
    FMOD_ERR_INIT,
    FMOD_ERR_ALLOCATED,
    FMOD_ERR_PLAY,
    FMOD_ERR_OUTPUT_FORMAT,
    FMOD_ERR_COOPERATIVELEVEL,
    FMOD_ERR_CREATEBUFFER,
    FMOD_ERR_FILE_NOTFOUND,
    FMOD_ERR_FILE_FORMAT,
    FMOD_ERR_FILE_BAD,
    FMOD_ERR_MEMORY,
    FMOD_ERR_VERSION,
    FMOD_ERR_INVALID_PARAM,
    FMOD_ERR_NO_EAX,
    FMOD_ERR_CHANNEL_ALLOC,
    FMOD_ERR_RECORD,
    FMOD_ERR_MEDIAPLAYER
};

float FSOUND_GetVersion();
// The block and callbacks are accepted and not used; OpenAL manages its own memory.
bool FSOUND_SetMemorySystem(void* pool, int poollen, void* useralloc, void* userrealloc, void* userfree);
// Opens the default device (re-opens it when already open); mixrate in Hz, maxsoftwarechannels sources.
// Samples loaded before a Close or a re-open stay valid handles but play no more.
bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int flags);
void FSOUND_Close();
int FSOUND_GetError();
bool FSOUND_Stream_SetBufferSize(int ms);
// Loads a WAV file as 16-bit mono; null when it is missing or unreadable, or not a regular file (FMOD_ERR_FILE_BAD,
// refused unread).
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned int mode, int offset, int length);
// Stops the sample wherever it plays and releases it; InitFMOD drops an earlier start-up's samples with it.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sptr);
bool FSOUND_Sample_SetMode(FSOUND_SAMPLE* sptr, unsigned int mode);
// Starts the sample on a free channel, returns the channel or -1.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr);
// The same, but with startpaused the channel holds the sample silent, taken by no other play, until
// FSOUND_SetPaused lets it go: its frequency, volume and pan are then in place before anything is heard.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sptr, bool startpaused);
bool FSOUND_SetPaused(int channel, bool paused);
bool FSOUND_SetFrequency(int channel, int freq);  // absolute rate in Hz
bool FSOUND_SetVolume(int channel, int vol);      // 0..255
bool FSOUND_SetPan(int channel, int pan);         // 0 full left .. 255 full right
bool FSOUND_StopSound(int channel);               // silences one channel, or every channel with FSOUND_ALL
bool FSOUND_IsPlaying(int channel);               // true while the channel's sound is still heard
