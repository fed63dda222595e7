// What the player sets on every screen.
#include "base/settings.h"

Settings settings = { 1, 0, 0, 1, VOLUME_STEPS };
void (*SettingsChanged)() = nullptr;
