// The table's prompt and result texts.
#pragma once

extern char IngameTEXT[100][100];  // message table, NUL-terminated texts; entries 1..12 set by InitLanguage, 0 stays empty

// Called first thing at start-up: fills the message table.
void InitLanguage();
