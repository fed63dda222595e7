// The player's own pay tables, read once at start.
#include "app/paytables.h"

#include <dirent.h>

#include <cstring>

#include <algorithm>
#include <vector>

#include "app/persist.h"
#include "platform/files.h"
#include "platform/savefile.h"
#include "rules/games.h"

// A pay table is a few hundred bytes; a larger file is no pay table.
static const size_t PAY_TABLE_CAP = 16 * 1024;

std::string PayTablesFolder()
{
    std::string settings = SettingsPath();
    return settings.empty() ? "" : settings.substr(0, settings.rfind('/')) + "/pay-tables";
}

int LoadPayTables(const std::string& folder, FILE* report)
{
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir)
        return 0;
    // in the order of their names, so the list is the same on every run
    std::vector<std::string> names;
    for (dirent* e = readdir(dir); e && names.size() < 4 * PLAYER_TABLES_MAX; e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0 && name[0] != '.')
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    int added = 0;
    for (const std::string& name : names) {
        std::string path = folder, text, error;
        path += "/";
        path += name;
        int err = 0;
        ReadOutcome read = ReadSmallFile(path, PAY_TABLE_CAP, text, &err);
        if (read == READ_NOT_REGULAR)
            error = "not a regular file";
        else if (read == READ_TOO_BIG)
            error = "larger than " + std::to_string(PAY_TABLE_CAP / 1024) + " KiB";
        else if (read != READ_OK)
            error = std::string("not read: ") + strerror(err);
        else if (AddPayTable(name.substr(0, name.size() - 4), text, error))
            added++;
        if (!error.empty() && report)
            fprintf(report, "poker-marvolet: pay table %s, %s; left out\n", path.c_str(), error.c_str());
    }
    return added;
}
