// What the player sets on every screen: sound, trainer, full screen, and the game chosen.
#pragma once

struct Settings {
    int soundON;     // 1 plays the game's sounds (every run starts so), 0 keeps them silent; written by SetSoundOn (sound/sound)
    int trainerON;   // 1 while the trainer judges each draw, off at start; written by ToggleTrainer (advisor/trainer)
    int fullscreen;  // 1 while the table fills the screen (scaled, black bars), 0 in the 640 x 512 window; SetFullScreen (app/loop)
    int game;        // the game played, a PokerGame (rules/games), 0 (this machine's own) at start; ChooseGame (tablescreen/play)
};
extern Settings settings;  // the one set of them
