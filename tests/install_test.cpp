// Installed like a desktop game: the install rules put into a temporary prefix, then the installed launcher started.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "desktop.h"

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
        char tmpl[] = "/tmp/marvolet-install-XXXXXX";
        prefix = mkdtemp(tmpl);
        fs::path build = fs::path(GAME_BINARY).parent_path();
        std::string out = (prefix / "install.log").string();
        std::string cmd = "cmake --install '" + build.string() + "' --prefix '" + (prefix / "usr").string() + "' >'"
                        + out + "' 2>&1";
        status = system(cmd.c_str());
        log = ReadFile(out);
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }

    fs::path Usr(const char* path) const { return prefix / "usr" / path; }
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

}  // namespace

TEST_F(Installed, LauncherStartsTheGameInItsDataFolderFromAnywhere)
{
    ASSERT_EQ(status, 0) << log;
    EXPECT_TRUE(fs::is_regular_file(Usr("libexec/poker-marvolet/poker-marvolet")));
    EXPECT_FALSE(fs::exists(Usr("bin/poker-marvolet").parent_path() / "data")) << "data stays out of bin/";
    EXPECT_TRUE(fs::is_regular_file(Usr("share/poker-marvolet/data/main/back.jpg")));
    EXPECT_TRUE(fs::is_regular_file(Usr("share/poker-marvolet/data/cards/trefle/13.png")));
    EXPECT_TRUE(fs::is_regular_file(Usr("share/poker-marvolet/data/sounds/won2.wav")));

    // Started from a folder that holds no data/, as a desktop starts it.
    fs::path elsewhere = prefix / "home";
    fs::create_directories(elsewhere);
    Game g = Start(Usr("bin/poker-marvolet").string(), elsewhere.string());
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stdout() << g.Stderr();
    Click(w, 320, 256);
    Shot table;
    ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return TableScreen(s) && Lit(s, BetOne); }, 5, &table));
    EXPECT_TRUE(Title(table));
    EXPECT_TRUE(Lit(table, MaxBet));
    Click(w, MaxBet);
    EXPECT_TRUE(WaitFor(w, [](const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }, 6)) << "the cards show";
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(g.Stdout().find("texture not found"), std::string::npos) << g.Stdout();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}

TEST_F(Installed, DesktopEntryAndIconWhereADesktopFindsThem)
{
    ASSERT_EQ(status, 0) << log;
    fs::path entry = Usr("share/applications/poker-marvolet.desktop");
    ASSERT_TRUE(fs::is_regular_file(entry));
    auto keys = DesktopEntry(ReadFile(entry.string()));
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Poker Marvolet");
    // A desktop runs Exec through PATH and looks the icon up by name in the icon theme.
    std::string exec = keys["Exec"].substr(0, keys["Exec"].find(' '));
    EXPECT_TRUE(fs::is_regular_file(Usr("bin") / exec)) << "Exec=" << keys["Exec"];
    EXPECT_EQ(keys["Icon"], "poker-marvolet");
    std::string icon = ReadFile(Usr("share/icons/hicolor/64x64/apps/poker-marvolet.png").string());
    ASSERT_GE(icon.size(), 24u) << "the icon is installed";
    EXPECT_EQ(icon.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (unsigned char)icon[at] << 24 | (unsigned char)icon[at + 1] << 16 | (unsigned char)icon[at + 2] << 8
             | (unsigned char)icon[at + 3];
    };
    EXPECT_EQ(be32(16), 64) << "icon width";
    EXPECT_EQ(be32(20), 64) << "icon height";

    if (system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        std::string cmd = "desktop-file-validate '" + entry.string() + "' 2>&1";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
}
