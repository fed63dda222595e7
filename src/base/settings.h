// What the player sets on every screen: sound, volume, trainer, speed, full screen, the game chosen, the hands
// played at once and the double-up; kept between
// runs by app/persist.
#pragma once

constexpr int SPEED_STEPS = 3;
constexpr int VOLUME_STEPS = 8;
// The window's sizes the window-size key steps through: 640 x 512 times 1, 1.5 and 2.
constexpr int WINDOW_SCALES = 3;
// The numbers of hands a deal may play at once, in the order the menu steps through them.
constexpr int HAND_CHOICE_COUNT = 4;
constexpr int HAND_CHOICES[HAND_CHOICE_COUNT] = { 1, 3, 5, 10 };

struct Settings {
    int soundON;  // 1 plays the game's sounds (a first run starts so), 0 keeps them silent; through SetSoundOn (sound/sound); LoadSettings (app/persist) at start
    int trainerON;  // 1 while the trainer judges each draw, off at a first start; written by ToggleTrainer (advisor/trainer) and LoadSettings
    int fullscreen;  // 1 while the table fills the screen (scaled, black bars), 0 in the 640 x 512 window; SetFullScreen (app/loop)
    int speed;  // animation speed step 1..SPEED_STEPS: 1 the game's own timing (a first run starts so), 2 twice, 3 four
                // times as fast; written by SettingKeys (app/loop) and LoadSettings
    int volume;  // sound volume step 0..VOLUME_STEPS, every sample's volume scaled by volume / VOLUME_STEPS; VOLUME_STEPS
        // (as loud as the game has always been) on a first run; written by SetVolume (sound/sound) and LoadSettings
    int game;  // the game played, a PokerGame (rules/games), 0 (this machine's own) on a first run; ChooseGame (tablescreen/play)
        // and LoadSettings
    // the window's size step 0..WINDOW_SCALES-1: 640 x 512 times 1 (a first run starts so), 1.5, 2; written by
    // SetWindowScale (app/loop) and LoadSettings. Its own initializer lets the other settings be listed without it.
    int windowscale = 0;
    // hands played at once: 1 (a first run starts so), 3, 5 or 10 (HAND_CHOICES); written by the menu (app/menu) and
    // LoadSettings, read as each deal begins (tablescreen/play)
    int hands = 1;
    // 1 offers the double-up after a paid hand, 0 (a first run starts so, in every game) does not; written by the menu
    // and LoadSettings
    int doubleup = 0;
    // 1 while the first deal / draw press on held cards worth less than the best hold shows the best hold and its
    // cost instead of drawing (the next press draws), off at a first start; the menu's row (app/menu), LoadSettings
    int drawwarning = 0;
};
extern const Settings& settings;  // the one set of them, read-only: written through SetSetting and ReplaceSettings
// Called by SetSetting once a setting has changed; set by start-up (app/persist saves the file), null in the tests
// that link the game without it.
extern void (*SettingsChanged)();

// The one door a setting changes by, so that no writer can forget the file: which (a field of Settings) set to
// value, and SettingsChanged called when it differs. Called by the writers named beside each field.
void SetSetting(int Settings::*which, int value);
// Every setting at once, without the hook: the saved file's values at start (app/persist) and a test's setup.
void ReplaceSettings(const Settings& all);

// The step after scale (0..WINDOW_SCALES-1) at which a width x height window fits in roomWidth x roomHeight (the
// screen, pixels); 0 after the last step or when no larger one fits. Used by SettingKeys (app/loop).
int NextWindowScale(int scale, int width, int height, int roomWidth, int roomHeight);
// Whether a width x height window at step scale fits in roomWidth x roomHeight; start-up asks it of the saved step.
bool WindowScaleFits(int scale, int width, int height, int roomWidth, int roomHeight);
// The speed step after speed: 1, 2, 3, then 1 again (a step out of range gives 1).
int NextSpeedStep(int speed);
// The choice of hands after hands (step 1) or before it (-1), round the ends; 1 for a number that is no choice.
int NextHandsChoice(int hands, int step);
// A window side (width or height at 1x) at step scale: 640 -> 640, 960, 1280.
int ScaledSide(int side, int scale);
