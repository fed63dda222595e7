// The game's sound effects: start-up of the sound layer, the sample table and one play.
#pragma once

#include "sound/fsound.h"

// The sample slots InitFMOD loads, by what the game plays them for.
enum Sample {
    SAMPLE_HOLD,     // cards laid, a hold toggled
    SAMPLE_SHUFFLE,  // a new game
    SAMPLE_LOST,     // a hand that pays nothing
    SAMPLE_WON,      // a hand that pays
    SAMPLE_BIG_WIN,  // a straight or better
    SAMPLE_FLIGHT,   // cards turning up
    SAMPLE_CLICK,    // a stake placed, a new game
    SAMPLE_COUNT
};

constexpr int SOUND_SLOTS = 151;
extern FSOUND_SAMPLE*
    samp[SOUND_SLOTS];     // sample handles by sound number; the Sample slots loaded by InitFMOD, null when empty
extern int channel;        // channel of the last Play_Sound, -1 when none started
extern void* soundmemory;  // the 1 MiB working block handed to the layer by InitFMOD; kept for the whole run
// Called with the arguments of every Play_Sound when set, the sound on or off; tests use it to see which sounds the game asks for.
extern void (*SoundObserver)(int soundid, int soundvolume, int soundpan, int soundfrequency);

// The file of each sample slot, e.g. "./data/sounds/fuit.wav" for SAMPLE_HOLD.
extern const char* const SampleFile[SAMPLE_COUNT];

// Called by start-up before the window: starts the layer and loads the samples; never fatal.
void InitFMOD();
// Called by the sound key (app/loop): settings.soundON; 0 silences what plays and everything after it, the samples
// staying loaded.
void SetSoundOn(int on);
// Called by the volume keys (app/loop): settings.volume, kept within 0..VOLUME_STEPS; what plays already keeps its level.
void SetVolume(int volume);
// Called by the loop as each frame begins and after it ends: within a frame the same sample asked for again with the
// same volume, pan and frequency is started once (two places pressed at once click once, not twice as loud).
// Outside a frame (tools, tests of the layer) every call starts a sound.
void BeginSoundFrame();
void EndSoundFrame();
// Starts sample soundid once on a free channel with volume 0..255 (scaled by settings.volume), pan 0..255
// (left..right), frequency in Hz; nothing while settings.soundON is 0, nor for a repeat within the frame.
void Play_Sound(int soundid, int soundvolume, int soundpan, int soundfrequency);
// The text of a sound error code; "Unknown error" outside 0..18.
const char* FMOD_ErrorString(int errcode);
