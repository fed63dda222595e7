// Hand evaluation and payout against the pay table.
#pragma once

// Called by the play state machine once per hand, right after it sets gameSTATUS 15:
// classifies cardonTABLE[1..5], pays into credits, sets creditwon and showtextID, plays the result sounds, clears bet.
void TestBoard();
