// The Debian package as Debian's tools make it and a player gets it: built by scripts/package (dpkg-buildpackage
// from a copy of the tree), checked by lintian and the validators, the same from any folder at any time, installed
// with apt-get, started from its menu entry, its own tests run, and purged without a trace.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fnmatch.h>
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

// The packages' build folders, one for each test (each is a process of its own, and they may run side by side).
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

// The packages, made with the documented command into `folder`; `deb` is "" when that failed, with its output in
// `log`, and `files` names everything the folder then holds.
struct Built {
    std::string deb, log;
    std::set<std::string> files;
};

// Every package the package suite's commands need was installed before the suites started (scripts/install-deps
// test): nothing is installed while they run, where another program may hold the package lock. "" when so.
std::string MissingPackages()
{
    Result check = Command({ SOURCE_DIR "/scripts/install-deps", "--check", "package" });
    return check.status == 0 ? "" : check.output + "no test installs a helper package while the suites run\n";
}

// `options`: DEB_BUILD_OPTIONS for the build ("" as a builder's default).
Built Package(const fs::path& folder, const std::string& options = "")
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    Built b;
    b.log = MissingPackages();
    if (!b.log.empty())
        return b;
    setenv("CMAKE_BUILD_PARALLEL_LEVEL", "4", 0);
    Result r = options.empty()
        ? Command({ SOURCE_DIR "/scripts/package", folder.string() })
        : Command({ "env", "DEB_BUILD_OPTIONS=" + options, SOURCE_DIR "/scripts/package", folder.string() });
    b.log = r.output;
    for (const auto& e : fs::directory_iterator(folder))
        b.files.insert(e.path().filename().string());
    std::string last = r.output.substr(r.output.find_last_of('\n', r.output.size() - 2) + 1);
    if (!last.empty() && last.back() == '\n')
        last.pop_back();
    if (r.status == 0 && fs::is_regular_file(last) && fs::path(last).parent_path() == folder)
        b.deb = last;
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

// How long apt-get waits for the package lock that another program installing holds.
const int kLockWait = 300;

// Without the recommended packages, so the test machine gains nothing but the package and what it depends on. The
// package lock is waited for; a lock held all that time is said in the output's first line.
Result Apt(std::vector<std::string> args)
{
    std::vector<std::string> cmd = { "apt-get", "-y", "-q", "--no-install-recommends",
                                     "-o", "DPkg::Lock::Timeout=" + std::to_string(kLockWait) };
    cmd.insert(cmd.end(), args.begin(), args.end());
    setenv("DEBIAN_FRONTEND", "noninteractive", 1);
    Result r = Command(cmd);
    if (r.status != 0 && r.output.find("Could not get lock") != std::string::npos)
        r.output = "another program held the package lock for all of " + std::to_string(kLockWait) + " s; apt-get "
            + args.at(0) + " gave up:\n" + r.output;
    return r;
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

// The id the package's desktop entry and metainfo are named after: one of each, under the same name.
std::string AppStreamId(const fs::path& usr)
{
    std::set<std::string> entries, metainfo;
    for (const auto& e : fs::directory_iterator(usr / "share/applications"))
        entries.insert(e.path().stem().string());
    for (const auto& e : fs::directory_iterator(usr / "share/metainfo"))
        metainfo.insert(fs::path(e.path().stem()).stem().string());  // NAME.metainfo.xml
    if (entries.size() != 1 || entries != metainfo)
        return "";
    return *entries.begin();
}

// The Files patterns of debian/copyright's stanza for the pictures lettered with the DejaVu fonts.
std::vector<std::string> FontStanzaFiles(const std::string& copyright)
{
    std::vector<std::string> files;
    std::istringstream stanzas(copyright);
    std::string stanza, line;
    auto take = [&] {
        if (stanza.find("\nLicense: Expat and Bitstream-Vera\n") == std::string::npos)
            return;
        std::istringstream in(stanza.substr(stanza.find("Files:") + 6));
        for (std::string word; in >> word && word != "Copyright:";)
            files.push_back(word);
    };
    while (std::getline(stanzas, line)) {
        if (line.empty()) {
            take();
            stanza.clear();
        } else {
            stanza += line + "\n";
        }
    }
    take();
    return files;
}

// The text between the first `open` and the `close` after it; "" when either is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    size_t start = text.find(open);
    size_t end = start == std::string::npos ? start : text.find(close, start + open.size());
    return end == std::string::npos ? "" : text.substr(start + open.size(), end - start - open.size());
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(tolower((unsigned char)c));
    return text;
}

// The package's version, from its changelog.
std::string Version()
{
    std::string v = Command({ "dpkg-parsechangelog", "-l", SOURCE_DIR "/debian/changelog", "-S", "Version" }).output;
    return v.empty() ? v : v.substr(0, v.size() - 1);
}

std::string Sha256(const fs::path& file)
{
    std::string out = Command({ "sha256sum", file.string() }).output;
    return out.substr(0, out.find(' '));
}

// What git says of the tree: the package's build must add nothing to it.
std::string TreeStatus()
{
    return Command({ "git", "-C", SOURCE_DIR, "status", "--porcelain", "--untracked-files=all" }).output;
}

}  // namespace

TEST(Package, BuiltByDebiansToolsWithDebiansLayoutAndNothingLeftInTheTree)
{
    bool git = Command({ "git", "-C", SOURCE_DIR, "rev-parse", "--is-inside-work-tree" }).status == 0;
    std::string before = git ? TreeStatus() : "";
    Built built = Package(kBuild / "layout");
    const std::string& deb = built.deb;
    ASSERT_NE(deb, "") << built.log;
    if (git) {
        EXPECT_EQ(TreeStatus(), before) << "the package's build changed the tree";
    }
    EXPECT_TRUE(fs::is_directory(fs::path(SOURCE_DIR) / "debian"));
    for (const char* left : { "obj-x86_64-linux-gnu", "debian/.debhelper", "debian/poker-marvolet", "debian/files" })
        EXPECT_FALSE(fs::exists(fs::path(SOURCE_DIR) / left)) << left;

    // Source and binary packages, the debug symbols apart, from one dpkg-buildpackage.
    std::string version = Version();
    std::string upstream = version.substr(0, version.rfind('-'));
    std::string arch = Lines(Command({ "dpkg", "--print-architecture" }).output).at(0);
    std::set<std::string> wanted = {
        "poker-marvolet_" + version + ".dsc",
        "poker-marvolet_" + upstream + ".orig.tar.xz",
        "poker-marvolet_" + version + ".debian.tar.xz",
        "poker-marvolet_" + version + "_" + arch + ".deb",
        "poker-marvolet-dbgsym_" + version + "_" + arch + ".deb",
        "poker-marvolet_" + version + "_" + arch + ".buildinfo",
        "poker-marvolet_" + version + "_" + arch + ".changes",
    };
    for (const std::string& file : wanted)
        EXPECT_EQ(built.files.count(file), 1u) << file;
    EXPECT_EQ(built.files.count("poker-marvolet-" + upstream), 0u) << "the copy it was built in is gone";

    std::map<std::string, std::string> field;
    for (const char* name : { "Package", "Section", "Version", "Depends", "Recommends", "Suggests", "Maintainer",
                              "Homepage", "Description" })
        field[name] = Command({ "dpkg-deb", "-f", deb, name }).output;
    EXPECT_EQ(field["Package"], "poker-marvolet\n");
    EXPECT_EQ(field["Section"], "games\n");
    EXPECT_EQ(field["Version"], version + "\n");
    EXPECT_NE(field["Maintainer"], "\n");
    for (const char* name : { "Maintainer", "Homepage" })
        EXPECT_EQ(field[name].find(".example"), std::string::npos) << name << ": " << field[name];
    // Worked out from the binary: the libraries it links, and none of the packages that build it; and the SDL it
    // is tested with, never classic SDL 1.2 alone.
    for (const char* library : { "libsdl1.2debian", "libsdl-image1.2", "libopenal1", "libglew", "libgl1", "libc6",
                                 "libsdl1.2-compat-shim" })
        EXPECT_NE(field["Depends"].find(library), std::string::npos) << library << " in " << field["Depends"];
    EXPECT_EQ(field["Depends"].find("-dev"), std::string::npos) << field["Depends"];
    // A player is asked to install nothing that brings a compiler: xdg-utils recommends x11-xserver-utils, which
    // depends on cpp.
    EXPECT_EQ(field["Recommends"].find("xdg-utils"), std::string::npos) << field["Recommends"];
    EXPECT_NE(field["Suggests"].find("xdg-utils"), std::string::npos) << field["Suggests"];
    // The description tells the game of today: its five games, and what it keeps from one run to the next.
    for (const char* words :
         { "mouse or the keys", "full screen", "hint", "trainer", "Bonus Poker", "Deuces Wild", "statistics", "kept" })
        EXPECT_NE(field["Description"].find(words), std::string::npos) << words << " in " << field["Description"];
    EXPECT_EQ(field["Description"].find("in one window"), std::string::npos) << field["Description"];
    std::string synopsis = field["Description"].substr(0, field["Description"].find('\n'));
    // What the package declares to build it: the X library the code includes, GoogleTest for the build's own
    // tests (which a nocheck build goes without).
    std::string dsc = ReadFile((fs::path(deb).parent_path() / ("poker-marvolet_" + version + ".dsc")).string());
    for (const char* depends : { " libx11-dev,", " libgtest-dev <!nocheck>," })
        EXPECT_NE(dsc.find(depends), std::string::npos) << depends << " in " << dsc;
    // The build ran the suites that need no display (dh_auto_test), and all passed.
    std::string log = ReadFile((fs::path(deb).parent_path() / "build.log").string());
    EXPECT_NE(log.find("   dh_auto_test"), std::string::npos) << log;
    EXPECT_NE(log.find("100% tests passed"), std::string::npos) << log;
    EXPECT_NE(log.find("no-display"), std::string::npos) << "the label's suites ran";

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
        { "share/doc/poker-marvolet/changelog.Debian.gz", fs::perms(0644) },
        { "share/icons/hicolor/scalable/apps/poker-marvolet.svg", fs::perms(0644) },
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.path);
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(usr / p.path)));
        EXPECT_EQ(fs::status(usr / p.path).permissions(), p.mode);
    }
    // The licence in Debian's machine-readable form, the lettering's font licence beside the project's; no second
    // licence file.
    std::string copyright = ReadFile((usr / "share/doc/poker-marvolet/copyright").string());
    for (const char* words : { "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
                               "License: Expat\n", "License: Bitstream-Vera\n", "Files: data/lettre/*" })
        EXPECT_NE(copyright.find(words), std::string::npos) << words;
    // Every info picture is drawn with the DejaVu fonts, as infoscree.png is: the fonts' stanza covers each.
    std::vector<std::string> lettered = FontStanzaFiles(copyright);
    ASSERT_FALSE(lettered.empty()) << copyright;
    for (const auto& e : fs::directory_iterator(fs::path(SOURCE_DIR) / "data/main")) {
        std::string name = "data/main/" + e.path().filename().string();
        if (fnmatch("data/main/info*.png", name.c_str(), 0) != 0)
            continue;
        bool covered = false;
        for (const std::string& pattern : lettered)
            covered = covered || fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
        EXPECT_TRUE(covered) << name << " is not in the DejaVu fonts' Files";
    }
    EXPECT_FALSE(fs::exists(usr / "share/doc/poker-marvolet/LICENSE"));

    std::string id = AppStreamId(usr);
    EXPECT_TRUE(std::regex_match(id, std::regex(R"([a-z][a-z0-9_]*(\.[a-z0-9_]+){2,})"))) << "'" << id << "'";
    EXPECT_EQ(id.find("example"), std::string::npos) << id;
    EXPECT_EQ(ReadFile((usr / "share/man/man6/poker-marvolet.6.gz").string()).substr(0, 2), "\x1f\x8b");
    std::string manual = Command({ "man", "-l", "-P", "cat", (usr / "share/man/man6/poker-marvolet.6.gz").string() })
                             .output;
    for (const char* words : { "MARVOLET_MAX_FPS", "BUGS", "AUTHOR", "COPYRIGHT", "Expat" })
        EXPECT_NE(manual.find(words), std::string::npos) << words << " in the manual page";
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

    // What a software centre and a desktop read, as their validators judge it, the pedantic checks too.
    Result appstream = Command({ "appstreamcli", "validate", "--pedantic", "--no-net",
                                 (usr / "share/metainfo" / (id + ".metainfo.xml")).string() });
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    EXPECT_EQ(appstream.output.find("cid-"), std::string::npos) << appstream.output;
    EXPECT_EQ(Lines(appstream.output).size(), 1u) << "only its verdict: " << appstream.output;
    Result desktopCheck = Command({ "desktop-file-validate", (usr / "share/applications" / (id + ".desktop")).string() });
    EXPECT_EQ(desktopCheck.status, 0) << desktopCheck.output;
    EXPECT_EQ(desktopCheck.output, "");
    // One line says what the game is, in the package, the software centre and the menu alike; and the metainfo
    // says nothing the game no longer does.
    std::string metainfo = ReadFile((usr / "share/metainfo" / (id + ".metainfo.xml")).string());
    std::string summary = Between(metainfo, "<summary>", "</summary>");
    std::string comment = Between(ReadFile((usr / "share/applications" / (id + ".desktop")).string()),
                                  "\nComment=", "\n");
    EXPECT_EQ(Lower(summary), Lower(synopsis));
    EXPECT_EQ(comment, summary);
    EXPECT_EQ(Lower(synopsis).find("jacks or better"), std::string::npos) << "one game of five: " << synopsis;
    EXPECT_EQ(metainfo.find("nothing is kept"), std::string::npos) << metainfo;

    // Lintian, every check on: not one error or warning on the source package, the .deb or the .changes.
    fs::path folder = fs::path(deb).parent_path();
    Result lintian = Command({ "lintian", "--pedantic", "-I", "-E", "--fail-on", "error,warning",
                               (folder / ("poker-marvolet_" + version + ".dsc")).string(), deb,
                               (folder / ("poker-marvolet_" + version + "_" + arch + ".changes")).string() });
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    for (const std::string& line : Lines(lintian.output))
        EXPECT_FALSE(line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) << line;
    fs::remove_all(root);
    fs::remove_all(folder);
}

TEST(Package, TwoBuildsInTwoFoldersAtTwoTimesGiveTheSamePackages)
{
    // Folders of different depth and length, built one after the other: the build path and the clock both
    // differ, and nothing of either may reach a package. The first is built as under nocheck, which neither
    // builds nor runs a test, and the packages are still the same.
    Built first = Package(kBuild / "same-a", "nocheck");
    ASSERT_NE(first.deb, "") << first.log;
    Built second = Package(kBuild / "same-bb" / "elsewhere");
    ASSERT_NE(second.deb, "") << second.log;
    std::string firstLog = ReadFile((fs::path(first.deb).parent_path() / "build.log").string());
    EXPECT_EQ(firstLog.find("Running tests"), std::string::npos) << firstLog;
    EXPECT_EQ(firstLog.find("gtest"), std::string::npos) << "no test is built under nocheck";
    EXPECT_NE(ReadFile((fs::path(second.deb).parent_path() / "build.log").string()).find("100% tests passed"),
              std::string::npos);
    int debs = 0;
    for (const std::string& file : first.files)
        if (fs::path(file).extension() == ".deb") {
            ++debs;
            EXPECT_EQ(Sha256(fs::path(first.deb).parent_path() / file),
                      Sha256(fs::path(second.deb).parent_path() / file))
                << file;
        }
    EXPECT_EQ(debs, 2) << "the game and its debug symbols";
    std::string dsc = "poker-marvolet_" + Version() + ".dsc";
    EXPECT_EQ(Sha256(fs::path(first.deb).parent_path() / dsc), Sha256(fs::path(second.deb).parent_path() / dsc))
        << "the source package too";
    fs::remove_all(kBuild / "same-a");
    fs::remove_all(kBuild / "same-bb");
}

// A build that fails leaves its log and none of the copy it was made in, so the next run starts clean.
TEST(Package, AFailedBuildLeavesItsLogAndNotItsCopy)
{
    ASSERT_EQ(MissingPackages(), "");
    fs::path folder = kBuild / "failed", stubs = kBuild / "failed-stubs";
    fs::remove_all(folder);
    fs::create_directories(stubs);
    // A dpkg-buildpackage that fails as one with an unmet build dependency does.
    fs::path stub = stubs / "dpkg-buildpackage";
    FILE* f = fopen(stub.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("#!/bin/sh\necho 'dpkg-checkbuilddeps: error: Unmet build dependencies: build-essential:native' >&2\n"
          "exit 3\n",
          f);
    fclose(f);
    fs::permissions(stub, fs::perms(0755));
    Result r = Command(
        { "env", "PATH=" + stubs.string() + ":" + getenv("PATH"), SOURCE_DIR "/scripts/package", folder.string() });
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Unmet build dependencies"), std::string::npos) << "the log is shown: " << r.output;
    EXPECT_TRUE(fs::is_regular_file(folder / "build.log"));
    std::string version = Version();
    EXPECT_FALSE(fs::exists(folder / ("poker-marvolet-" + version.substr(0, version.rfind('-')))))
        << "the copy of the tree is left behind";
    fs::remove_all(folder);
    fs::remove_all(stubs);
}

// Debian builds the package on 32-bit architectures too: in an i386 root, from the source package, it builds and
// the suites that need no display pass. Skipped, with the reason, where no such root can be made.
TEST(Package, BuildsInAn386RootWithItsTestsPassing)
{
    ASSERT_EQ(MissingPackages(), "");
    fs::path folder = kBuild / "i386";
    Result r = Command({ SOURCE_DIR "/scripts/package-i386", folder.string() });
    if (r.status == 77)
        GTEST_SKIP() << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = Lines(r.output);
    ASSERT_FALSE(lines.empty());
    std::string deb = lines.back();
    EXPECT_EQ(Command({ "dpkg-deb", "-f", deb, "Architecture" }).output, "i386\n") << r.output;
    std::string log = ReadFile((folder / "build.log").string());
    EXPECT_NE(log.find("host architecture i386"), std::string::npos);
    EXPECT_NE(log.find("Solver.AnalyseCommandPrintsTheCommittedResult"), std::string::npos)
        << "the return with perfect play, checked on 32 bits";
    EXPECT_NE(log.find("100% tests passed"), std::string::npos) << log;
    fs::remove(deb);
}

TEST(Package, InstallsStartsFromTheMenuPassesItsOwnTestsAndPurgesWithoutATrace)
{
    if (getuid() != 0)
        GTEST_SKIP() << "installing the package needs root (CI runs as root); not root, so not installed here";
    Built built = Package(kBuild / "install");
    const std::string& deb = built.deb;
    ASSERT_NE(deb, "") << built.log;
    Lock lock(kSystemLock);

    Result install = Apt({ "install", fs::absolute(deb).string() });
    ASSERT_EQ(install.status, 0) << install.output;
    // Purged however the test ends, so a failure leaves the machine as it was.
    struct Remover {
        ~Remover()
        {
            if (Installed())
                Apt({ "purge", "poker-marvolet" });
        }
    } remover;
    ASSERT_TRUE(Installed());
    std::vector<std::string> files = Lines(Command({ "dpkg-query", "-L", "poker-marvolet" }).output);

    std::string id;  // the package's own entry among the system's
    for (const std::string& f : files)
        if (fs::path(f).parent_path() == "/usr/share/applications")
            id = fs::path(f).stem().string();
    ASSERT_NE(id, "") << "no desktop entry installed";
    fs::path entry = "/usr/share/applications/" + id + ".desktop";
    fs::path metainfo = "/usr/share/metainfo/" + id + ".metainfo.xml";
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

    // The package's own tests (debian/tests), as autopkgtest runs them: from the source tree, on the installed game.
    Result analyse = Command({ SOURCE_DIR "/debian/tests/analyse" });
    EXPECT_EQ(analyse.status, 0) << analyse.output;
    EXPECT_NE(analyse.output.find("Return with perfect play"), std::string::npos) << analyse.output;
    Result start = Command({ SOURCE_DIR "/debian/tests/headless-start" });
    EXPECT_EQ(start.status, 0) << start.output;
    for (const char* words : { "shows the info", "shows the table", "sound = off", "ended with status 0" })
        EXPECT_NE(start.output.find(words), std::string::npos) << words << " in " << start.output;

    // And they fail on an install a player would call broken: its pictures gone, or a wrong return reported.
    struct Moved {
        fs::path from, to;
        ~Moved()
        {
            std::error_code e;
            fs::remove(from, e);  // what stood in its place
            fs::rename(to, from, e);
        }
    };
    {
        Moved data{ "/usr/share/games/poker-marvolet/data", "/usr/share/games/poker-marvolet/data.away" };
        fs::rename(data.from, data.to);
        Result broken = Command({ SOURCE_DIR "/debian/tests/headless-start" });
        EXPECT_NE(broken.status, 0) << broken.output;
        EXPECT_NE(broken.output.find("shows nothing"), std::string::npos) << broken.output;
    }
    {
        Moved game{ "/usr/games/poker-marvolet", "/usr/games/poker-marvolet.real" };
        fs::rename(game.from, game.to);
        // The real game, one digit added to the first return it reports.
        FILE* f = fopen(game.from.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs("#!/bin/sh\n/usr/games/poker-marvolet.real \"$@\" | sed '1s/\\([0-9]\\)%/\\1\\1%/'\n", f);
        fclose(f);
        fs::permissions(game.from, fs::perms(0755));
        Result wrong = Command({ SOURCE_DIR "/debian/tests/analyse" });
        EXPECT_NE(wrong.status, 0) << wrong.output;
        EXPECT_NE(wrong.output.find("differs from tools/assetgen/perfect_play.txt"), std::string::npos) << wrong.output;
    }
    EXPECT_EQ(Command({ SOURCE_DIR "/debian/tests/analyse" }).status, 0) << "the game as it was, once more";

    Result purge = Apt({ "purge", "poker-marvolet" });
    ASSERT_EQ(purge.status, 0) << purge.output;
    EXPECT_FALSE(Installed());
    EXPECT_EQ(Command({ "dpkg-query", "-W", "poker-marvolet" }).status, 1) << "not even its configuration is known";
    // What is still there must belong to another package, like /usr/share/icons/hicolor.
    std::vector<std::string> left = { "dpkg-query", "-S" };
    for (const std::string& f : files)
        if (f != "/." && fs::exists(fs::symlink_status(f)))  // "/." is the root every package lists first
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
    fs::remove_all(kBuild / "install");
}
