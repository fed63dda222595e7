// Scratch folders of the suites. They go under TMPDIR, which the test build points into its own build folder, so a
// suite that stops half-way leaves its files there and never in /tmp.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A new empty folder named `prefix` and a unique ending; empty when it cannot be made.
inline std::filesystem::path MakeScratchDir(const std::string& prefix)
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string name = (base / (prefix + "-XXXXXX")).string();
    if (mkdtemp(&name[0]) == nullptr)
        return {};
    return name;
}
