// The FSOUND-style sound layer on OpenAL Soft: one source per software channel, one buffer per sample.
#include "sound/fsound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/datafile.h"

struct FSOUND_SAMPLE {
    ALuint buffer;        // 0 once the device it was uploaded to has been closed
    int rate;             // the file's own rate in Hz: pitch 1 plays it at this rate
    FSOUND_SAMPLE* next;  // every sample not yet freed, so that Close can release their buffers
};

static ALCdevice* device;  // null while the layer is closed
static ALCcontext* context;
static ALuint* sources;    // one per software channel
static int* channelrate;   // own rate of the sample last started on each channel
static bool* channelheld;  // started paused and not yet let go: taken, though OpenAL has it stopped
static int numchannels;
static int lasterror = FMOD_ERR_NONE;
static FSOUND_SAMPLE* samples;  // head of the list of loaded samples

static bool Fail(int code)
{
    lasterror = code;
    return false;
}

static bool ValidChannel(int channel)
{
    if (!context)
        return Fail(FMOD_ERR_UNINITIALIZED);
    if (channel < 0 || channel >= numchannels)
        return Fail(FMOD_ERR_INVALID_PARAM);
    return true;
}

float FSOUND_GetVersion()
{
    return 3.75f;
}

bool FSOUND_SetMemorySystem(void* pool, int poollen, void* useralloc, void* userrealloc, void* userfree)
{
    (void)pool, (void)poollen, (void)useralloc, (void)userrealloc, (void)userfree;
    return true;
}

bool FSOUND_Stream_SetBufferSize(int ms)
{
    (void)ms;  // no stream is ever opened
    return true;
}

int FSOUND_GetError()
{
    return lasterror;
}

// The context and its channels gone, the device kept: what a new start on an open device needs undone.
static void CloseContext()
{
    if (context) {
        if (numchannels > 0) {
            alSourceStopv(numchannels, sources);
            alDeleteSources(numchannels, sources);
        }
        // Buffers die with their device; the sample handles stay, silent, for their owners to free.
        for (FSOUND_SAMPLE* s = samples; s; s = s->next) {
            if (s->buffer) {
                alDeleteBuffers(1, &s->buffer);
                s->buffer = 0;
            }
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    free(sources);
    free(channelrate);
    free(channelheld);
    sources = nullptr;
    channelrate = nullptr;
    channelheld = nullptr;
    numchannels = 0;
}

void FSOUND_Close()
{
    CloseContext();
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
}

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int flags)
{
    (void)flags;  // output and driver choices belong to OpenAL's own configuration
    if (mixrate < 4000 || mixrate > 192000 || maxsoftwarechannels < 1 || maxsoftwarechannels > 1024)
        return Fail(FMOD_ERR_INVALID_PARAM);

    // A damaged WAV is refused whole rather than played in part; SDL takes this hint from the
    // environment. Set before OpenAL starts its mixer thread, and never over the user's own choice.
    setenv("SDL_WAVE_TRUNCATION", "strict", 0);

    // A second start re-initialises on the device the first one opened: opening it costs more than all the rest.
    CloseContext();
    if (!device)
        device = alcOpenDevice(nullptr);
    if (!device)
        return Fail(FMOD_ERR_INIT);
    const ALCint attributes[] = { ALC_FREQUENCY, mixrate, ALC_MONO_SOURCES, maxsoftwarechannels, 0 };
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        FSOUND_Close();
        return Fail(FMOD_ERR_INIT);
    }

    sources = static_cast<ALuint*>(calloc(maxsoftwarechannels, sizeof(ALuint)));
    channelrate = static_cast<int*>(calloc(maxsoftwarechannels, sizeof(int)));
    channelheld = static_cast<bool*>(calloc(maxsoftwarechannels, sizeof(bool)));
    if (!sources || !channelrate || !channelheld) {
        FSOUND_Close();
        return Fail(FMOD_ERR_MEMORY);
    }
    alGetError();
    alGenSources(maxsoftwarechannels, sources);
    if (alGetError() != AL_NO_ERROR) {
        FSOUND_Close();
        return Fail(FMOD_ERR_INIT);
    }
    numchannels = maxsoftwarechannels;
    for (int i = 0; i < numchannels; i++) {
        // Pan is a direction around the listener, never a distance.
        alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(sources[i], AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(sources[i], AL_POSITION, 0.0f, 0.0f, -1.0f);
        channelrate[i] = 1;
    }
    return true;
}

// One sample of an SDL 1.2 audio format, scaled to 16 bits.
static int Sample16(Uint16 format, const Uint8* p)
{
    switch (format) {
    case AUDIO_U8:
        return (p[0] - 128) * 256;
    case AUDIO_S8:
        return static_cast<int8_t>(p[0]) * 256;
    case AUDIO_S16LSB:
        return static_cast<int16_t>(p[0] | p[1] << 8);
    case AUDIO_S16MSB:
        return static_cast<int16_t>(p[1] | p[0] << 8);
    case AUDIO_U16LSB:
        return (p[0] | p[1] << 8) - 32768;
    case AUDIO_U16MSB:
        return (p[1] | p[0] << 8) - 32768;
    }
    return 0;
}

// Mixes the decoded frames down to 16-bit mono; false for a format SDL 1.2 does not name.
static bool ToMono16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 len, std::vector<int16_t>& out)
{
    int bytes;
    switch (spec.format) {
    case AUDIO_U8:
    case AUDIO_S8:
        bytes = 1;
        break;
    case AUDIO_S16LSB:
    case AUDIO_S16MSB:
    case AUDIO_U16LSB:
    case AUDIO_U16MSB:
        bytes = 2;
        break;
    default:
        return false;
    }
    if (spec.channels < 1)
        return false;
    const Uint32 framebytes = bytes * spec.channels;
    out.resize(len / framebytes);
    for (size_t f = 0; f < out.size(); f++) {
        int sum = 0;
        for (int c = 0; c < spec.channels; c++)
            sum += Sample16(spec.format, data + f * framebytes + c * bytes);
        out[f] = static_cast<int16_t>(sum / spec.channels);
    }
    return true;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned int mode, int offset, int length)
{
    // Every sample is unmanaged, 16-bit mono and read whole from its file.
    (void)index, (void)mode, (void)offset, (void)length;
    if (!context) {
        Fail(FMOD_ERR_UNINITIALIZED);
        return nullptr;
    }
    if (!name) {
        Fail(FMOD_ERR_INVALID_PARAM);
        return nullptr;
    }
    // Only a regular file is read: a FIFO or a device in its place would block start-up for good.
    const char* problem = nullptr;
    int fd = OpenDataFile(name, &problem);
    FILE* stream = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    SDL_RWops* file = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (!file) {
        if (stream)
            fclose(stream);
        else if (fd >= 0)
            close(fd);
        Fail(problem ? FMOD_ERR_FILE_BAD : FMOD_ERR_FILE_NOTFOUND);
        return nullptr;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(file, 1, &spec, &data, &len)) {
        Fail(FMOD_ERR_FILE_FORMAT);
        return nullptr;
    }
    std::vector<int16_t> pcm;
    const bool readable = ToMono16(spec, data, len, pcm);
    SDL_FreeWAV(data);
    if (!readable) {
        Fail(FMOD_ERR_FILE_FORMAT);
        return nullptr;
    }
    if (pcm.empty() || spec.freq <= 0) {
        Fail(FMOD_ERR_FILE_BAD);
        return nullptr;
    }

    auto* sample = static_cast<FSOUND_SAMPLE*>(calloc(1, sizeof(FSOUND_SAMPLE)));
    if (!sample) {
        Fail(FMOD_ERR_MEMORY);
        return nullptr;
    }
    alGetError();
    alGenBuffers(1, &sample->buffer);
    if (alGetError() != AL_NO_ERROR) {
        free(sample);
        Fail(FMOD_ERR_CREATEBUFFER);
        return nullptr;
    }
    alBufferData(sample->buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 spec.freq);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample->buffer);
        free(sample);
        Fail(FMOD_ERR_MEMORY);
        return nullptr;
    }
    sample->rate = spec.freq;
    sample->next = samples;
    samples = sample;
    return sample;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sptr)
{
    if (!sptr)
        return;
    for (FSOUND_SAMPLE** link = &samples; *link; link = &(*link)->next) {
        if (*link == sptr) {
            *link = sptr->next;
            break;
        }
    }
    if (sptr->buffer && context) {
        // A buffer still queued on a source cannot be deleted.
        for (int i = 0; i < numchannels; i++) {
            ALint buffer = 0;
            alGetSourcei(sources[i], AL_BUFFER, &buffer);
            if (static_cast<ALuint>(buffer) == sptr->buffer) {
                alSourceStop(sources[i]);
                alSourcei(sources[i], AL_BUFFER, 0);
                channelheld[i] = false;
            }
        }
        alDeleteBuffers(1, &sptr->buffer);
    }
    free(sptr);
}

bool FSOUND_Sample_SetMode(FSOUND_SAMPLE* sptr, unsigned int mode)
{
    // Every sound is one-shot: playing once is the only mode there is.
    if (!sptr || mode != FSOUND_LOOP_OFF)
        return Fail(FMOD_ERR_INVALID_PARAM);
    return true;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr)
{
    return FSOUND_PlaySoundEx(channel, sptr, false);
}

int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sptr, bool startpaused)
{
    if (!context) {
        Fail(FMOD_ERR_UNINITIALIZED);
        return -1;
    }
    if (!sptr || !sptr->buffer) {
        Fail(FMOD_ERR_INVALID_PARAM);
        return -1;
    }
    if (channel == FSOUND_FREE) {
        for (int i = 0; i < numchannels && channel == FSOUND_FREE; i++) {
            ALint state = AL_STOPPED;
            alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING && state != AL_PAUSED && !channelheld[i])
                channel = i;
        }
        if (channel == FSOUND_FREE) {
            Fail(FMOD_ERR_CHANNEL_ALLOC);
            return -1;
        }
    } else if (!ValidChannel(channel)) {
        return -1;
    }

    // A channel asked for by number gives up what it was playing. Each play starts from the
    // sample's own rate, full volume and the centre, whatever the channel played before.
    const ALuint source = sources[channel];
    alGetError();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sptr->buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    if (!startpaused)
        alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        channelheld[channel] = false;
        Fail(FMOD_ERR_PLAY);
        return -1;
    }
    channelheld[channel] = startpaused;
    channelrate[channel] = sptr->rate;
    return channel;
}

bool FSOUND_SetPaused(int channel, bool paused)
{
    if (!ValidChannel(channel))
        return false;
    const ALuint source = sources[channel];
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetError();
    if (paused && state == AL_PLAYING)
        alSourcePause(source);
    if (!paused && (channelheld[channel] || state == AL_PAUSED)) {
        alSourcePlay(source);
        channelheld[channel] = false;
    }
    if (alGetError() != AL_NO_ERROR)
        return Fail(FMOD_ERR_PLAY);
    return true;
}

bool FSOUND_SetFrequency(int channel, int freq)
{
    if (!ValidChannel(channel))
        return false;
    if (freq <= 0)  // a pitch of 0 would hold the channel forever
        return Fail(FMOD_ERR_INVALID_PARAM);
    alSourcef(sources[channel], AL_PITCH, static_cast<float>(freq) / channelrate[channel]);
    return true;
}

bool FSOUND_SetVolume(int channel, int vol)
{
    if (!ValidChannel(channel))
        return false;
    if (vol < 0)
        vol = 0;
    if (vol > 255)
        vol = 255;
    alSourcef(sources[channel], AL_GAIN, vol / 255.0f);
    return true;
}

bool FSOUND_SetPan(int channel, int pan)
{
    if (!ValidChannel(channel))
        return false;
    if (pan < 0)
        pan = 0;
    if (pan > 255)
        pan = 255;
    // Around the front half of a unit circle: 0 straight to the left, 255 straight to the right,
    // where OpenAL Soft's stereo panning puts all of the sound into that one speaker.
    const float x = pan / 127.5f - 1.0f;
    alSource3f(sources[channel], AL_POSITION, x, 0.0f, -std::sqrt(std::fmax(0.0f, 1.0f - x * x)));
    return true;
}

bool FSOUND_StopSound(int channel)
{
    if (channel == FSOUND_ALL && context) {
        if (numchannels > 0)
            alSourceStopv(numchannels, sources);
        return true;
    }
    if (!ValidChannel(channel))
        return false;
    alSourceStop(sources[channel]);
    return true;
}

bool FSOUND_IsPlaying(int channel)
{
    if (!ValidChannel(channel))
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(sources[channel], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
