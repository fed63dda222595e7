// Installed like a desktop game: the install rules put into a temporary prefix, then the installed launcher started.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "desktop.h"
#include "scratch.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// One install of this build into a temporary prefix, shared by the suite.
class Installed : public ::testing::Test {
protected:
    static fs::path prefix;
    static std::string log;
    static int status;

    static void SetUpTestSuite()
    {
        prefix = MakeScratchDir("marvolet-install");
        ASSERT_FALSE(prefix.empty());
        fs::path build = fs::path(GAME_BINARY).parent_path();
        std::string out = (prefix / "install.log").string();
        std::string cmd = "cmake --install '" + build.string() + "' --prefix '" + (prefix / "usr").string() + "' >'"
                        + out + "' 2>&1";
        status = system(cmd.c_str());
        log = ReadFile(out);
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }

    static fs::path Usr(const char* path) { return prefix / "usr" / path; }
};

fs::path Installed::prefix;
std::string Installed::log;
int Installed::status = -1;

// The keys of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const std::string& text)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::string line, group;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            group = line;
        else if (group == "[Desktop Entry]" && line.find('=') != std::string::npos && line[0] != '#')
            keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
    return keys;
}

// A setting this build was configured with, from its cache.
std::string Cached(const std::string& name)
{
    std::istringstream cache(ReadFile((fs::path(GAME_BINARY).parent_path() / "CMakeCache.txt").string()));
    for (std::string line; std::getline(cache, line);)
        if (line.rfind(name + ":", 0) == 0)
            return line.substr(line.find('=') + 1);
    return "";
}

std::string CachedInstallPrefix() { return Cached("CMAKE_INSTALL_PREFIX"); }

}  // namespace

TEST_F(Installed, LauncherStartsTheGameInItsDataFolderFromAnywhere)
{
    ASSERT_EQ(status, 0) << log;
    EXPECT_TRUE(fs::is_regular_file(Usr("libexec/poker-marvolet/poker-marvolet")));
    EXPECT_FALSE(fs::exists(Usr("bin/poker-marvolet").parent_path() / "data")) << "data stays out of bin/";
    EXPECT_TRUE(fs::is_regular_file(Usr("share/poker-marvolet/data/main/back.jpg")));
    EXPECT_TRUE(fs::is_regular_file(Usr("share/poker-marvolet/data/cards/trefle/13.png")));
    EXPECT_TRUE(fs::is_regular_file(Usr("share/poker-marvolet/data/sounds/won2.wav")));
    // The game's own idea of its installed data folder is where the install put it.
    std::string configured = MARVOLET_INSTALLED_DATA, configuredPrefix = CachedInstallPrefix();
    ASSERT_EQ(configured.rfind(configuredPrefix + "/", 0), 0u) << configured << " under " << configuredPrefix;
    EXPECT_TRUE(fs::is_regular_file(Usr(configured.substr(configuredPrefix.size() + 1).c_str()) / "main/back.jpg"))
        << configured;

    // Started from a folder that holds no data/, as a desktop starts it.
    fs::path elsewhere = prefix / "home";
    fs::create_directories(elsewhere);
    Game g = Start(Usr("bin/poker-marvolet").string(), elsewhere.string());
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stdout() << g.Stderr();
    std::vector<unsigned long> icon = WindowIcon(w);  // through the data folder's link into the icon theme
    ASSERT_GE(icon.size(), 2u) << "no window icon";
    EXPECT_EQ(icon[0], 64u);
    Click(w, 320, 256);
    Shot table;
    ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return TableScreen(s) && Lit(s, BetOne); }, 5, &table));
    EXPECT_TRUE(Title(table));
    EXPECT_TRUE(Lit(table, MaxBet));
    Click(w, MaxBet);
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }, 6)) << "the cards show";
    CloseDuringHand(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(g.Stdout().find("texture not found"), std::string::npos) << g.Stdout();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

TEST_F(Installed, DesktopEntryAndIconWhereADesktopFindsThem)
{
    ASSERT_EQ(status, 0) << log;
    // Named after the AppStream id, which the metainfo names as the entry it launches.
    std::string id = Cached("MARVOLET_APPSTREAM_ID");
    ASSERT_NE(id, "");
    fs::path entry = Usr("share/applications") / (id + ".desktop");
    ASSERT_TRUE(fs::is_regular_file(entry));
    auto keys = DesktopEntry(ReadFile(entry.string()));
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Poker Marvolet");
    // A desktop runs Exec through PATH and looks the icon up by name in the icon theme.
    std::string exec = keys["Exec"].substr(0, keys["Exec"].find(' '));
    EXPECT_TRUE(fs::is_regular_file(Usr("bin") / exec)) << "Exec=" << keys["Exec"];
    EXPECT_EQ(keys["Icon"], "poker-marvolet");
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(Usr("share/icons/hicolor").string() + "/" + folder + "/apps/poker-marvolet.png"),
                  std::make_pair(size, size))
            << folder;
    }
    EXPECT_NE(ReadFile(Usr("share/icons/hicolor/scalable/apps/poker-marvolet.svg").string()).find("<svg"),
              std::string::npos);
    // The game's window icon, in its data folder, is the theme's 64 px picture: one file, found from both.
    fs::path windowIcon = Usr("share/poker-marvolet/data/icon.png");
    EXPECT_TRUE(fs::is_symlink(windowIcon));
    EXPECT_TRUE(fs::equivalent(windowIcon, Usr("share/icons/hicolor/64x64/apps/poker-marvolet.png")));

    std::string metainfo = ReadFile((Usr("share/metainfo") / (id + ".metainfo.xml")).string());
    EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos)
        << metainfo;
    EXPECT_NE(metainfo.find("<project_license>MIT</project_license>"), std::string::npos) << metainfo;
    // The licence comes along with a plain install, and the manual page names it.
    EXPECT_NE(ReadFile(Usr("share/doc/poker-marvolet/LICENSE").string()).find("MIT License"), std::string::npos);
    EXPECT_NE(ReadFile(Usr("share/man/man6/poker-marvolet.6").string()).find("MIT (Expat) licence"), std::string::npos);

    if (system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        std::string cmd = "desktop-file-validate '" + entry.string() + "' 2>&1";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
}
