// The marks under the stake: which show, where, and what a click on one does. No drawing.
#pragma once

// The marks, right to left under the stake; each shows only while its setting is not the usual one.
enum Mark { MARK_SOUND_OFF, MARK_TRAINER_ON, MARK_SPEED, MARK_VOLUME, MARK_COUNT };
constexpr float MARK_X[MARK_COUNT] = { 600, 566, 530, 484 };  // their centres across
constexpr float MARK_Y = 92, MARK_REACH = 14;                 // their centres down, and how far each reaches

// Whether mark shows: its setting is not the usual one.
bool MarkShown(int mark);
// Whether any mark shows.
bool AnyMarkShown();
// The shown mark strictly within reach of (x, y), -1 for none.
int MarkAt(float x, float y);
// A click on the mark at the table: the setting back one step towards the usual (the sound on, the trainer off, the
// next speed, one volume step louder), as its key would.
void MarkPress(int mark);
