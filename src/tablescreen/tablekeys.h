// The keys at the table: what this frame's key press presses, the repeat stake, the hint.
#pragma once

extern int hintwaiting;  // 1 while a hint waits for the solver's tables (advisor/solverprep), 0 otherwise; HintHolds
extern int
    keystake;  // stake a repeat-stake key is still building for the next hand, -1 when none is under way; TableKeys

// Called by the table frame between the state handlers and the click: this frame's key presses what its click
// would (base/keys), a repeat stake under way takes its next step, and a hint asked for by its control is set.
void TableKeys();
// The hint (H while holding): the holds of the best play at the stake (advisor/trainer), each changed place pressed
// as by a click, so the sounds and rules are the click's and the player can still change them. Nothing outside holding.
// While the solver's tables are still building it sets hintwaiting and returns; TableKeys asks again each frame.
void HintHolds();
