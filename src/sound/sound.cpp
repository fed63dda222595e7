// The game's sound effects: the sample table, start-up of the sound layer and one play.
#include "sound/sound.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/datafile.h"
#include "base/settings.h"

FSOUND_SAMPLE* samp[SOUND_SLOTS];
int channel = -1;
void (*SoundObserver)(int soundid, int soundvolume, int soundpan, int soundfrequency);
void* soundmemory;

const char* const SampleFile[SAMPLE_COUNT] = {
    "./data/sounds/fuit.wav", "./data/sounds/shuffle.wav", "./data/sounds/warn.wav", "./data/sounds/won.wav",
    "./data/sounds/won2.wav", "./data/sounds/air.wav",     "./data/sounds/clic.wav",
};

static const char* const ErrorText[19] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
    "Required Mediaplayer codec is not installed",
};

const char* FMOD_ErrorString(int errcode)
{
    if (errcode < 0 || errcode > 18)
        return "Unknown error";
    return ErrorText[errcode];
}

static void PrintSoundError()
{
    printf("Error!\n%s\n", FMOD_ErrorString(FSOUND_GetError()));
}

// A sample's file that is no file at all (a FIFO, a device, a folder) is named; a damaged one stays silent.
static void SayWhatStandsThere(const char* file)
{
    const char* problem = nullptr;
    int fd = OpenDataFile(file, &problem);
    if (fd >= 0)
        close(fd);
    if (problem != nullptr)
        printf("sound not loaded: %s (%s)\n", file, problem);
}

void InitFMOD()
{
    // Only a repeated start-up finds samples here; they belong to a device about to go.
    for (FSOUND_SAMPLE*& sample : samp) {
        FSOUND_Sample_Free(sample);
        sample = nullptr;
    }
    if (!soundmemory)
        soundmemory = malloc(1048576);
    if (!FSOUND_SetMemorySystem(soundmemory, 1048576, nullptr, nullptr, nullptr))
        PrintSoundError();
    if (!FSOUND_Init(22050, 16, 1))
        PrintSoundError();
    if (FSOUND_GetVersion() < 3.73f) {
        printf("Error : You are using the wrong DLL version!  You should be using FMOD %.02f\n", 3.73);
        return;
    }
    if (!FSOUND_Init(44100, 32, 0)) {
        PrintSoundError();
        FSOUND_Close();
        return;
    }
    FSOUND_Stream_SetBufferSize(1000);
    for (int i = 0; i < SAMPLE_COUNT; i++) {
        // A file that does not load leaves its slot empty, silently; one that is no file at all is named.
        samp[i] = FSOUND_Sample_Load(FSOUND_UNMANAGED, SampleFile[i], FSOUND_NORMAL, 0, 0);
        if (samp[i] == nullptr && FSOUND_GetError() == FMOD_ERR_FILE_BAD)
            SayWhatStandsThere(SampleFile[i]);
        FSOUND_Sample_SetMode(samp[i], FSOUND_LOOP_OFF);
    }
}

void SetSoundOn(int on)
{
    SetSetting(&Settings::soundON, on ? 1 : 0);
    if (!settings.soundON)
        FSOUND_StopSound(FSOUND_ALL);
}

// Thousandths of each sample's own volume by volume step: 3 dB a step, down to silence at 0.
static const int VolumeShare[VOLUME_STEPS + 1] = { 0, 88, 125, 177, 250, 354, 500, 707, 1000 };

void SetVolume(int volume)
{
    SetSetting(&Settings::volume, volume < 0 ? 0 : volume > VOLUME_STEPS ? VOLUME_STEPS : volume);
}

// The sounds started in the frame under way, and their channels; a frame starts a handful at most, so the rest
// beyond the table start undeduplicated.
struct StartedSound {
    int soundid, soundvolume, soundpan, soundfrequency, channel;
};
static StartedSound frameSounds[16];
static int frameSoundCount = 0;
static bool inSoundFrame = false;

void BeginSoundFrame()
{
    frameSoundCount = 0;
    inSoundFrame = true;
}

void EndSoundFrame()
{
    frameSoundCount = 0;
    inSoundFrame = false;
}

// The channel of the same start earlier in this frame, or -2 when there is none.
static int StartedThisFrame(int soundid, int soundvolume, int soundpan, int soundfrequency)
{
    for (int i = 0; i < frameSoundCount; i++) {
        const StartedSound& s = frameSounds[i];
        if (s.soundid == soundid && s.soundvolume == soundvolume && s.soundpan == soundpan
            && s.soundfrequency == soundfrequency)
            return s.channel;
    }
    return -2;
}

void Play_Sound(int soundid, int soundvolume, int soundpan, int soundfrequency)
{
    // The observer sees what the game asks for, heard or not.
    if (SoundObserver)
        SoundObserver(soundid, soundvolume, soundpan, soundfrequency);
    if (!settings.soundON) {
        channel = -1;
        return;
    }
    if (inSoundFrame) {
        int earlier = StartedThisFrame(soundid, soundvolume, soundpan, soundfrequency);
        if (earlier != -2) {
            channel = earlier;
            return;
        }
    }
    FSOUND_SAMPLE* sample = (soundid >= 0 && soundid < SOUND_SLOTS) ? samp[soundid] : nullptr;
    // Started paused, so that the mixer never hears it at the layer's full volume and centre before the
    // settings land. An empty slot gives channel -1, on which the four calls do nothing.
    channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, true);
    FSOUND_SetFrequency(channel, soundfrequency);
    int step = settings.volume < 0 ? 0 : settings.volume > VOLUME_STEPS ? VOLUME_STEPS : settings.volume;
    FSOUND_SetVolume(channel, soundvolume * VolumeShare[step] / 1000);
    FSOUND_SetPan(channel, soundpan);
    FSOUND_SetPaused(channel, false);
    if (inSoundFrame && frameSoundCount < (int)(sizeof(frameSounds) / sizeof(frameSounds[0])))
        frameSounds[frameSoundCount++] = { soundid, soundvolume, soundpan, soundfrequency, channel };
}
