// The process's files on this system: its standard streams, the folder it reads data/ from and where it keeps its
// settings and statistics (the XDG folders).
#pragma once

#include <string>

// Called first by the entry function: each of the standard streams 0, 1 and 2 that is closed is opened on
// /dev/null, so that no file the game opens later (the display's connection) takes its number. Returns the streams
// that were closed, bit n for stream n.
int OpenStandardStreams();
// Called by start-up before anything loads. When the working folder holds no data/, the first of the
// executable's own folder, the installed one (the parent of MARVOLET_INSTALLED_DATA) and, for a binary of a build
// tree, the source tree it was built from (named in the file EXE.source the build writes beside it) that does
// becomes the working folder. False, after one line naming every data/ folder tried, when none is found.
bool FindDataFolder();
// Where app/persist keeps the settings: $XDG_CONFIG_HOME/poker-marvolet/settings, ~/.config/... when unset or not
// an absolute path; "" when neither that nor HOME names a folder (nothing is then kept).
std::string SettingsPath();
// Where app/persist keeps the statistics: $XDG_STATE_HOME/poker-marvolet/statistics, ~/.local/state/... as above.
std::string StatisticsPath();
