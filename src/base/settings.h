// What the player sets on every screen: sound, trainer, full screen; kept between runs by app/persist.
#pragma once

struct Settings {
    int soundON;     // 1 plays the game's sounds (a first run starts so), 0 keeps them silent; written by SetSoundOn (sound/sound) and LoadSettings (app/persist)
    int trainerON;   // 1 while the trainer judges each draw, off at a first start; written by ToggleTrainer (advisor/trainer) and LoadSettings
    int fullscreen;  // 1 while the table fills the screen (scaled, black bars), 0 in the 640 x 512 window; SetFullScreen (app/loop)
};
extern Settings settings;  // the one set of them
// Called by each writer above once its setting has changed; set by start-up (app/persist saves the file), null in
// the tests that link the game without it.
extern void (*SettingsChanged)();
