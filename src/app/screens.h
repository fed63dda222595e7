// The info screen: the dimmed table background with the info picture on top.
#pragma once

// Called by the frame loop while applicationstatus is 2; draws one frame.
void GAME_INFO();
