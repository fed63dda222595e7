// What the player sets on every screen.
#include "base/settings.h"

// Keeps the one set of settings, which readers see through a const reference and so always
// current, and works out the next speed, window size and number of hands.
static Settings current = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
const Settings& settings = current;
void (*SettingsChanged)() = nullptr;

void SetSetting(int Settings::*which, int value)
{
    if (current.*which == value)
        return;
    current.*which = value;
    // The new value is already stored, so the hook reads it through settings.
    if (SettingsChanged)
        SettingsChanged();
}

void ReplaceSettings(const Settings& all)
{
    current = all;
}

int NextSpeedStep(int speed)
{
    return speed >= SPEED_STEPS || speed < 1 ? 1 : speed + 1;
}

int ScaledSide(int side, int scale)
{
    // Multiplying before halving keeps the half step: 640 at step 1 gives 640 * 3 / 2 = 960.
    return side * (2 + scale) / 2;
}

bool WindowScaleFits(int scale, int width, int height, int roomWidth, int roomHeight)
{
    return ScaledSide(width, scale) <= roomWidth && ScaledSide(height, scale) <= roomHeight;
}

int NextWindowScale(int scale, int width, int height, int roomWidth, int roomHeight)
{
    for (int next = scale + 1; next > 0 && next < WINDOW_SCALES; next++)
        if (WindowScaleFits(next, width, height, roomWidth, roomHeight))
            return next;
    return 0;
}

int NextHandsChoice(int hands, int step)
{
    // Adding the count keeps the index from going negative: 1 hand with step -1 gives (-1 + 4) % 4
    // = 3, so 10 hands.
    for (int n = 0; n < HAND_CHOICE_COUNT; n++)
        if (HAND_CHOICES[n] == hands)
            return HAND_CHOICES[((n + step) % HAND_CHOICE_COUNT + HAND_CHOICE_COUNT) % HAND_CHOICE_COUNT];
    return 1;
}
