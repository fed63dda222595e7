// What the player sets on every screen.
#include "base/settings.h"

Settings settings = { 1, 0, 0, 1, VOLUME_STEPS, 0 };
void (*SettingsChanged)() = nullptr;
