// The process's files on this system: its standard streams and the folder it reads data/ from.
#pragma once

// Called first by the entry function: each of the standard streams 0, 1 and 2 that is closed is opened on
// /dev/null, so that no file the game opens later (the display's connection) takes its number. Returns the streams
// that were closed, bit n for stream n.
int OpenStandardStreams();
// Called by start-up before anything loads. When the working folder holds no data/, the first of the
// executable's own folder, the installed one (the parent of MARVOLET_INSTALLED_DATA) and, for a binary of a build
// tree, the source tree it was built from (named in the file EXE.source the build writes beside it) that does
// becomes the working folder. False, after one line naming every data/ folder tried, when none is found.
bool FindDataFolder();
