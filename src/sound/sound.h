// The game's sound effects: start-up of the sound layer, the sample table and one play.
#pragma once

#include "sound/fsound.h"

extern FSOUND_SAMPLE* samp[151];  // sample handles by sound number; 0..6 loaded by InitFMOD, null when empty
extern int channel;               // channel of the last Play_Sound, -1 when none started
extern void* soundmemory;         // the 1 MiB working block handed to the layer by InitFMOD; kept for the whole run
// Called with the arguments of every Play_Sound when set; tests use it to see which sounds the game starts.
extern void (*SoundObserver)(int soundid, int soundvolume, int soundpan, int soundfrequency);

// The file of each sample slot 0..6, e.g. "./data/sounds/fuit.wav" for slot 0.
extern const char* const SampleFile[7];

// Called by start-up before the window: starts the layer and loads the seven samples; never fatal.
void InitFMOD();
// Starts sample soundid once on a free channel with volume 0..255, pan 0..255 (left..right), frequency in Hz.
void Play_Sound(int soundid, int soundvolume, int soundpan, int soundfrequency);
// The text of a sound error code; "Unknown error" outside 0..18.
const char* FMOD_ErrorString(int errcode);
