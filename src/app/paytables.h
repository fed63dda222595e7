// The player's own pay tables: text files in $XDG_CONFIG_HOME/poker-marvolet/pay-tables/, read once at start.
#pragma once

#include <cstdio>
#include <string>

// The folder of the player's pay tables, "" with neither XDG_CONFIG_HOME nor HOME set.
std::string PayTablesFolder();
// Called at start-up before the settings are read, and by --analyse, with PayTablesFolder(): every NAME.txt of the
// folder (a regular file of at most 16 KiB: a FIFO or a device at the name is never opened to wait on) added to the
// games under the key NAME (rules/games AddPayTable), in the order of the names; each that cannot be is told in one
// line on report, naming the file and the line, and left out. Nothing is ever written there. The number added.
int LoadPayTables(const std::string& folder, FILE* report);
