// The Debian package as a player gets it: made by scripts/package, checked by lintian, installed with apt-get,
// started from its menu entry and removed without a trace.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

const std::string kId = "example.marvolet.PokerMarvolet";
// The package's build folder, kept between the suite's tests (each is a process of its own) and rebuilt in place.
const fs::path kBuild = fs::path(GAME_BINARY).parent_path() / "package-build";
// Taken by the test that installs, across every test run on this machine: the package is installed system-wide.
const char* kSystemLock = "/run/lock/poker-marvolet-package-test.lock";

// An exclusive lock on a file, held while the object lives.
class Lock {
public:
    explicit Lock(const std::string& path) : fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (fd >= 0)
            flock(fd, LOCK_EX);
    }
    ~Lock()
    {
        if (fd >= 0)
            close(fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    int fd;
};

struct Result {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a command from its argument vector (no shell) and waits for it.
Result Command(std::vector<std::string> args)
{
    static int counter = 0;
    std::string log = StreamsDir() + "/run-" + std::to_string(counter++) + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    Result r;
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        fprintf(stderr, "could not start %s\n", argv[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.output = ReadFile(log);
    fs::remove(log);
    return r;
}

// The package, made with the documented command; `deb` is "" when that failed, with its output in `log`. The
// build folder stays locked while the test uses the package, since the next test's run of the command remakes it.
struct Built {
    std::unique_ptr<Lock> lock;
    std::string deb, log;
};

Built Package()
{
    fs::create_directories(kBuild);
    Built b;
    b.lock = std::make_unique<Lock>((kBuild / "test.lock").string());
    setenv("CMAKE_BUILD_PARALLEL_LEVEL", "4", 0);
    Result r = Command({ SOURCE_DIR "/scripts/package", kBuild.string() });
    b.log = r.output;
    for (const auto& e : fs::directory_iterator(kBuild))
        if (r.status == 0 && e.path().extension() == ".deb")
            b.deb = e.path().string();
    return b;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

bool Installed()
{
    return Command({ "dpkg-query", "-W", "-f=${db:Status-Status}", "poker-marvolet" }).output == "installed";
}

// Without the recommended packages, so the test machine gains nothing but the package and what it depends on.
Result Apt(std::vector<std::string> args)
{
    std::vector<std::string> cmd = { "apt-get", "-y", "-q", "--no-install-recommends",
                                     "-o", "DPkg::Lock::Timeout=300" };
    cmd.insert(cmd.end(), args.begin(), args.end());
    setenv("DEBIAN_FRONTEND", "noninteractive", 1);
    return Command(cmd);
}

// The command of a desktop entry's Exec key, found as a desktop finds it: through a session's PATH.
std::string MenuCommand(const fs::path& entry)
{
    std::string exec;
    for (const std::string& line : Lines(ReadFile(entry.string())))
        if (line.rfind("Exec=", 0) == 0)
            exec = line.substr(5, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 5);
    for (const char* dir : { "/usr/local/bin", "/usr/bin", "/bin", "/usr/local/games", "/usr/games" })
        if (!exec.empty() && access((fs::path(dir) / exec).c_str(), X_OK) == 0)
            return (fs::path(dir) / exec).string();
    return "";
}

}  // namespace

TEST(Package, HoldsDebiansLayoutForGamesAndDependsOnlyOnRuntimeLibraries)
{
    Built built = Package();
    const std::string& deb = built.deb;
    ASSERT_NE(deb, "") << built.log;

    std::map<std::string, std::string> field;
    for (const char* name : { "Package", "Section", "Version", "Depends", "Maintainer" })
        field[name] = Command({ "dpkg-deb", "-f", deb, name }).output;
    EXPECT_EQ(field["Package"], "poker-marvolet\n");
    EXPECT_EQ(field["Section"], "games\n");
    EXPECT_NE(field["Version"], "\n");
    EXPECT_NE(field["Maintainer"], "\n");
    // Worked out from the binary: the libraries it links, and none of the packages that build it.
    for (const char* library : { "libsdl1.2debian", "libsdl-image1.2", "libopenal1", "libglew", "libgl1", "libc6" })
        EXPECT_NE(field["Depends"].find(library), std::string::npos) << library << " in " << field["Depends"];
    EXPECT_EQ(field["Depends"].find("-dev"), std::string::npos) << field["Depends"];

    fs::path root = MakeScratchDir("marvolet-deb");
    ASSERT_EQ(Command({ "dpkg-deb", "-x", deb, root.string() }).status, 0);
    std::set<std::string> top;
    for (const auto& e : fs::directory_iterator(root))
        top.insert(e.path().filename().string());
    EXPECT_EQ(top, std::set<std::string>{ "usr" }) << "everything under /usr";
    EXPECT_FALSE(fs::exists(root / "usr/local"));
    EXPECT_FALSE(fs::exists(root / "usr/bin"));

    fs::path usr = root / "usr";
    struct Place {
        const char* path;
        fs::perms mode;
    } places[] = {
        { "games/poker-marvolet", fs::perms(0755) },
        { "libexec/poker-marvolet/poker-marvolet", fs::perms(0755) },
        { "share/games/poker-marvolet/data/main/back.jpg", fs::perms(0644) },
        { "share/games/poker-marvolet/data/cards/pic/1.png", fs::perms(0644) },
        { "share/games/poker-marvolet/data/sounds/won2.wav", fs::perms(0644) },
        { "share/man/man6/poker-marvolet.6.gz", fs::perms(0644) },
        { "share/doc/poker-marvolet/copyright", fs::perms(0644) },
        { "share/doc/poker-marvolet/changelog.gz", fs::perms(0644) },
        { "share/icons/hicolor/scalable/apps/poker-marvolet.svg", fs::perms(0644) },
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.path);
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(usr / p.path)));
        EXPECT_EQ(fs::status(usr / p.path).permissions(), p.mode);
    }
    EXPECT_TRUE(fs::is_regular_file(usr / "share/applications" / (kId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/metainfo" / (kId + ".metainfo.xml")));
    EXPECT_EQ(ReadFile((usr / "share/man/man6/poker-marvolet.6.gz").string()).substr(0, 2), "\x1f\x8b");
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize((usr / "share/icons/hicolor" / folder / "apps/poker-marvolet.png").string()),
                  std::make_pair(size, size))
            << folder;
    }
    // The window icon in the data folder is the theme's 64 px icon, not a second copy of it.
    fs::path windowIcon = usr / "share/games/poker-marvolet/data/icon.png";
    ASSERT_TRUE(fs::is_symlink(windowIcon));
    EXPECT_TRUE(fs::read_symlink(windowIcon).is_relative());
    EXPECT_TRUE(fs::equivalent(windowIcon, usr / "share/icons/hicolor/64x64/apps/poker-marvolet.png"));
    EXPECT_FALSE(fs::exists(usr / "share/games/poker-marvolet/data/icons"));
    fs::remove_all(root);
}

TEST(Package, LintianFindsNoErrorAndEveryWarningIsExplainedInTheReadme)
{
    Built built = Package();
    const std::string& deb = built.deb;
    ASSERT_NE(deb, "") << built.log;
    Result lintian = Command({ "lintian", "--fail-on", "error", deb });
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    std::string readme = ReadFile(SOURCE_DIR "/README.md");
    std::regex tag(R"(^([EW]): poker-marvolet[^:]*: (\S+))");
    for (const std::string& line : Lines(lintian.output)) {
        std::smatch m;
        if (std::regex_search(line, m, tag)) {
            EXPECT_NE(m[1], "E") << line;
            EXPECT_NE(readme.find("`" + m[2].str() + "`"), std::string::npos) << "the README explains: " << line;
        }
    }
}

TEST(Package, InstallsStartsFromTheMenuAndRemovesWithoutATrace)
{
    if (getuid() != 0)
        GTEST_SKIP() << "installing the package needs root (CI runs as root); not root, so not installed here";
    Built built = Package();
    const std::string& deb = built.deb;
    ASSERT_NE(deb, "") << built.log;
    Lock lock(kSystemLock);

    Result install = Apt({ "install", fs::absolute(deb).string() });
    ASSERT_EQ(install.status, 0) << install.output;
    // Removed however the test ends, so a failure leaves the machine as it was.
    struct Remover {
        ~Remover()
        {
            if (Installed())
                Apt({ "remove", "poker-marvolet" });
        }
    } remover;
    ASSERT_TRUE(Installed());
    std::vector<std::string> files = Lines(Command({ "dpkg-query", "-L", "poker-marvolet" }).output);

    fs::path entry = "/usr/share/applications/" + kId + ".desktop";
    fs::path metainfo = "/usr/share/metainfo/" + kId + ".metainfo.xml";
    Result desktopCheck = Command({ "desktop-file-validate", entry.string() });
    EXPECT_EQ(desktopCheck.status, 0) << desktopCheck.output;
    EXPECT_EQ(desktopCheck.output, "");
    Result appstream = Command({ "appstreamcli", "validate", "--no-net", metainfo.string() });
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    EXPECT_EQ(Command({ "man", "-w", "6", "poker-marvolet" }).output, "/usr/share/man/man6/poker-marvolet.6.gz\n");

    std::string command = MenuCommand(entry);
    EXPECT_EQ(command, "/usr/games/poker-marvolet");
    ASSERT_NE(command, "");
    fs::path home = MakeScratchDir("marvolet-home");  // a folder without data/, as a desktop starts it in
    Game g = Start(command, home.string(), { "LD_PRELOAD=" });  // the package's game is built without sanitizers
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stdout() << g.Stderr();
    EXPECT_TRUE(WaitFor(w, InfoScreen, 20)) << g.Stdout() << g.Stderr();
    std::vector<unsigned long> icon = WindowIcon(w);  // through the data folder's link into the icon theme
    ASSERT_GE(icon.size(), 2u) << "no window icon";
    EXPECT_EQ(icon[0], 64u);
    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(g.Stdout().find("texture not found"), std::string::npos) << g.Stdout();
    fs::remove_all(home);

    Result remove = Apt({ "remove", "poker-marvolet" });
    ASSERT_EQ(remove.status, 0) << remove.output;
    EXPECT_FALSE(Installed());
    EXPECT_EQ(Command({ "dpkg-query", "-W", "poker-marvolet" }).status, 1) << "not even its configuration is known";
    // What is still there must belong to another package, like /usr/share/icons/hicolor.
    std::vector<std::string> left = { "dpkg-query", "-S" };
    for (const std::string& f : files)
        if (fs::exists(fs::symlink_status(f)))
            left.push_back(f);
    ASSERT_FALSE(files.empty());
    if (left.size() > 2) {
        Result owners = Command(left);
        EXPECT_EQ(owners.output.find("no path found"), std::string::npos) << owners.output;
        EXPECT_EQ(owners.output.find("poker-marvolet:"), std::string::npos) << owners.output;
    }
    for (const char* folder : { "/usr/share/games/poker-marvolet", "/usr/libexec/poker-marvolet",
                                "/usr/share/doc/poker-marvolet" })
        EXPECT_FALSE(fs::exists(folder)) << folder;
}
