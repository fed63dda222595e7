// The web-page control: the opener started with the exact address, not waited for, no zombie; the host checks.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/loop.h"
#include "base/input.h"
#include "base/request.h"
#include "platform/web.h"
#include "rules/table.h"
#include "tablescreen/play.h"
#include "tablescreen/tabledraw.h"
#include "scratch.h"

// The program has to declare this C library variable itself, outside the unnamed namespace so that
// it names the library's own. It hands the test's environment, PATH included, to the cmake run.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that doesn't exist reads as an empty string, so callers can compare the contents without
// first asking whether the file is there.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Set by the missing-opener test: an exit handler run by any process but the test's own leaves its mark there.
std::string exitMarkPath;
pid_t testProcess;

// An exit handler can't be taken back once registered, so an empty exitMarkPath is what switches
// it off. A forked copy inherits the path and testProcess but has a pid of its own, and that
// difference gives it away.
void MarkForeignExit()
{
    if (!exitMarkPath.empty() && getpid() != testProcess)
        std::ofstream(exitMarkPath, std::ios::app) << getpid() << "\n";
}

// With WNOHANG, waitpid returns 0 for a child still running and the pid of one that has ended but
// was not collected; both count as a child left. Only -1 with ECHILD means there is none. A zombie
// found here is collected by the call, so a second call would no longer see it.
bool NoChildLeft()
{
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// A scratch folder put first on PATH, holding a stand-in xdg-open that waits for a go file
// and then records its arguments.
class Web : public ::testing::Test {
protected:
    fs::path dir;
    std::string oldPath;

    void SetUp() override
    {
        dir = MakeScratchDir("marvolet-web");
        ASSERT_FALSE(dir.empty());
        // Kept as a copy, because the text getenv points to may change with the next setenv.
        oldPath = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
        InitGAME();
        done = 0;
        applicationstatus = 1;
    }
    void TearDown() override
    {
        setenv("PATH", oldPath.c_str(), 1);
        std::ofstream(dir / "go").close();  // lets a stand-in still waiting finish
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fs::remove_all(dir);
    }

    // The script gives up waiting after 100 rounds of 0.1 s, about ten seconds, so one that is
    // never released still ends. It writes the arguments to a temporary name and moves them into
    // place, so args is never seen half written. The line in calls comes last: once it is there,
    // args is complete.
    void InstallStandIn()
    {
        fs::path script = dir / "xdg-open";
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "dir='" << dir.string() << "'\n"
            << "n=0\n"
            << "while [ ! -e \"$dir/go\" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n+1)); done\n"
            << "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$dir/args.tmp\"\n"
            << "mv \"$dir/args.tmp\" \"$dir/args\"\n"
            << "echo call >> \"$dir/calls\"\n";
        // Closed before anyone runs it: the text must be out of the stream's buffer, and Linux
        // refuses to execute a file that is still open for writing.
        out.close();
        fs::permissions(script, fs::perms::owner_all);
        // The old PATH stays behind the scratch folder because the script itself needs sleep and
        // mv.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }

    // The game starts at most one opener a second: a test that opens waits out the second of the one before.
    static void AfterTheLastOpen() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }

    // The stand-in's record once it has finished, empty if it never ran within a few seconds.
    std::string WaitForArgs()
    {
        // At most 100 waits of 50 ms, five seconds. It waits for calls rather than args, since
        // calls is written last.
        for (int n = 0; n < 100 && !fs::exists(dir / "calls"); n++)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ReadFile(dir / "args");
    }
};

TEST_F(Web, ControlStartsTheOpenerWithoutWaitingAndLeavesNoZombie)
{
    InstallStandIn();
    AfterTheLastOpen();
    std::string address = WebPageAddress();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    if (address.rfind("file://", 0) == 0) {
        // no host built in: the manual page beside the data the game runs from
        char folder[4096];
        ASSERT_NE(getcwd(folder, sizeof(folder)), nullptr);
        EXPECT_EQ(address, WebPageAddressFor("", folder));
        EXPECT_TRUE(fs::exists(fs::path(folder) / "data/manual.html"));
    } else {
        ASSERT_EQ(address.rfind("https://", 0), 0u);
        const std::string tail = "/index.php?computer=win";
        ASSERT_GT(address.size(), 8 + tail.size());
        EXPECT_EQ(address.substr(address.size() - tail.size()), tail);
        EXPECT_TRUE(IsPlainHostName(address.substr(8, address.size() - 8 - tail.size()).c_str()));
    }

    gameSTATUS = PLAY_HOLDING;
    int creditsBefore = credits;
    // The pointer is put on the web control and pressed; the PlayControls call below then starts
    // the opener.
    Mousex = 579;
    Mousey = 490;
    mouseclick = 1;
    PlayControls();

    EXPECT_FALSE(ControlHovered(CTL_WEB)) << "nothing else responds in the frame the page was asked for";
    EXPECT_EQ(gameSTATUS, 7);
    EXPECT_EQ(credits, creditsBefore);
    EXPECT_FALSE(fs::exists(dir / "args")) << "the call returned only once the opener had finished";
    // The opener is still running at this point, so as a direct child it would make waitpid return
    // 0. The same check after it has ended looks for a zombie.
    EXPECT_TRUE(NoChildLeft()) << "the opener is not the game's child";

    std::ofstream(dir / "go").close();
    // The first line is the argument count: the address must arrive as one argument, unchanged.
    EXPECT_EQ(WaitForArgs(), "1\n" + address + "\n");
    EXPECT_EQ(ReadFile(dir / "calls"), "call\n");
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(Web, OpensOnlyAddressesOnAPlainHost)
{
    InstallStandIn();
    std::ofstream(dir / "go").close();
    struct { const char* address; bool opens; } cases[] = {
        { "https://good-host.example/index.php?computer=win", true },
        { "http://a.b/", true },
        { "https://bad host/index.php", false },
        { "https://evil.example;touch${IFS}x/", false },
        { "https://a..b/index.php", false },
        { "https://-a.example/", false },
        { "https://host:8080/", false },
        { "https://'quoted'/", false },
        { "https://", false },
        { "https://good.example/with space", false },
        { "https://good.example/with\"quote", false },
        { "ftp://good.example/", false },
        { "-https://good.example/", false },
        { "", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The records of the case before must go, or WaitForArgs would return at once with the old
        // address and a refused case would seem to have opened.
        fs::remove(dir / "args");
        fs::remove(dir / "calls");
        if (c.opens)
            AfterTheLastOpen();
        // Output already waiting in the buffer would otherwise end up in the captured text.
        fflush(stdout);
        testing::internal::CaptureStdout();
        bool opened = OpenWebPage(c.address);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(opened, c.opens);
        if (c.opens) {
            EXPECT_EQ(out, "");
            EXPECT_EQ(WaitForArgs(), std::string("1\n") + c.address + "\n");
        } else {
            // The message matters as well as the false result: a repeat within the second also
            // returns false, but prints nothing. Finding the address in the output shows that it
            // was refused for what it is.
            EXPECT_NE(out.find("web page not opened: '" + std::string(c.address) + "'"), std::string::npos) << out;
            // Gives an opener started by mistake a moment to leave its mark.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_FALSE(fs::exists(dir / "calls"));
        }
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(WebAddress, TheHostsPageOrWithoutOneTheManualPage)
{
    // With a host the folder plays no part and may be null. Without one, an absolute folder is
    // needed, else the address is empty. Bytes that don't belong in a path are percent-encoded one
    // by one: the two UTF-8 bytes c3 a9 become %C3%A9, and a % itself becomes %25. The root folder
    // adds no second slash.
    struct { const char* host; const char* folder; std::string address; } cases[] = {
        { "marvolet.example", "/usr/share/games/poker-marvolet", "https://marvolet.example/index.php?computer=win" },
        { "a.b", nullptr, "https://a.b/index.php?computer=win" },
        { "", "/usr/share/games/poker-marvolet", "file:///usr/share/games/poker-marvolet/data/manual.html" },
        { nullptr, "/home/x/src/poker-marvolet", "file:///home/x/src/poker-marvolet/data/manual.html" },
        { "", "/", "file:///data/manual.html" },
        { "", "/home/a b/it's \"here\"", "file:///home/a%20b/it%27s%20%22here%22/data/manual.html" },
        { "", "/home/caf\xc3\xa9;rm -rf", "file:///home/caf%C3%A9%3Brm%20-rf/data/manual.html" },
        { "", "/100%/x?y#z", "file:///100%25/x%3Fy%23z/data/manual.html" },
        { "", "relative/folder", "" },
        { "", "", "" },
        { "", nullptr, "" },
    };
    for (auto& c : cases) {
        // SCOPED_TRACE gets a text in place of the null folder.
        SCOPED_TRACE(c.folder ? c.folder : "no folder");
        EXPECT_EQ(WebPageAddressFor(c.host, c.folder), c.address);
    }
}

TEST_F(Web, OpensOnlyTheGamesOwnKindOfFileAddress)
{
    InstallStandIn();
    std::ofstream(dir / "go").close();
    // The form decides, not one fixed path: three slashes, an .html ending, no empty, "." or ".."
    // segment, and no raw space or semicolon. Escapes are looked into as well: %20 passes, while
    // an encoded dot, slash, backslash or zero byte and the malformed %zz are refused.
    struct { const char* address; bool opens; } cases[] = {
        { "file:///usr/share/games/poker-marvolet/data/manual.html", true },
        { "file:///home/a%20b/data/manual.html", true },
        { "file:///etc/passwd", false },
        { "file:///home/x/../../etc/data/manual.html", false },
        { "file:///home/x/./data/manual.html", false },
        { "file:///home/x//data/manual.html", false },
        { "file:///home/%2e%2e/data/manual.html", false },
        { "file:///home/x%2Fy/data/manual.html", false },
        { "file:///home/x%5Cy/data/manual.html", false },
        { "file:///home/x%00/data/manual.html", false },
        { "file:///home/x%zz/data/manual.html", false },
        { "file:///home/a b/data/manual.html", false },
        { "file:///home/a;b/data/manual.html", false },
        { "file://host/data/manual.html", false },
        { "file:data/manual.html", false },
        { "file:///.html", true },
        { "javascript:alert(1)//.html", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.address);
        fs::remove(dir / "args");
        fs::remove(dir / "calls");
        if (c.opens)
            AfterTheLastOpen();
        fflush(stdout);
        testing::internal::CaptureStdout();
        bool opened = OpenWebPage(c.address);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(opened, c.opens) << out;
        if (c.opens) {
            EXPECT_EQ(WaitForArgs(), std::string("1\n") + c.address + "\n");
        } else {
            EXPECT_NE(out.find("web page not opened: '"), std::string::npos) << out;
            EXPECT_FALSE(fs::exists(dir / "calls"));
        }
        EXPECT_TRUE(NoChildLeft());
    }
}

// A double click, or a storm of clicks, opens one page; and while the opener started last still runs (here: one
// that hangs), no other is started, so no more than one is left when the game quits.
TEST_F(Web, OneOpenerASecondAndNeverTwoAtOnce)
{
    InstallStandIn();
    AfterTheLastOpen();
    int opened = 0;
    testing::internal::CaptureStdout();
    // Each call returns true only if it started an opener, so the sum counts the openers started.
    for (int i = 0; i < 50; i++)
        opened += OpenWebPage(WebPageAddress());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the repeats within the second are ignored quietly";

    // Once the second is over, the one-a-second rule no longer applies; only the opener still
    // waiting for its go file can cause the refusal below.
    AfterTheLastOpen();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(OpenWebPage(WebPageAddress()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "web page not opened: the opener started before is still running\n");
    EXPECT_FALSE(fs::exists(dir / "calls"));

    std::ofstream(dir / "go").close();
    EXPECT_EQ(WaitForArgs(), "1\n" + std::string(WebPageAddress()) + "\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its watcher sees it end
    // The last opener started more than a second ago and has ended, so neither rule stands in the
    // way. The go file is still there, so this one finishes quickly.
    EXPECT_TRUE(OpenWebPage(WebPageAddress()));
    // WaitForArgs would not do here: calls already exists from the first opener, so the wait is
    // for its second line.
    for (int n = 0; n < 100 && ReadFile(dir / "calls") != "call\ncall\n"; n++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFile(dir / "calls"), "call\ncall\n");
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(Web, MissingOpenerChangesNothingAndStaysQuiet)
{
    setenv("PATH", dir.string().c_str(), 1);  // an empty folder: no xdg-open anywhere
    // Both values are set before the opener is tried, so that a forked copy inherits them.
    testProcess = getpid();
    exitMarkPath = (dir / "exit-handlers").string();
    atexit(MarkForeignExit);
    gameSTATUS = PLAY_STAKING;
    credits = 42;
    bet = 3;

    // With both streams flushed first, the marker is the only text of the test's own that a forked
    // copy could print again.
    fflush(stdout);
    fflush(stderr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Left in stdio's buffer on purpose: a forked copy that flushed it on the way out would print it twice.
    printf("marker");
    bool opened = OpenWebPage(WebPageAddress());
    Mousex = 579;
    Mousey = 490;
    mouseclick = 1;
    PlayControls();
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_FALSE(opened);
    EXPECT_FALSE(fs::exists(exitMarkPath)) << "a forked copy ran the exit handlers";
    // Switches the handler off for the rest of the run: processes forked by later tests must not
    // write to this folder, which is removed at the end of the test.
    exitMarkPath.clear();
    EXPECT_EQ(err, "");
    // The first and the last match are the same when the marker appears once, but also when it is
    // missing; the next line rules that out.
    EXPECT_EQ(out.find("marker"), out.rfind("marker")) << out;
    EXPECT_NE(out.find("marker"), std::string::npos) << out;
    EXPECT_FALSE(ControlHovered(CTL_WEB)) << "the pointer, taken by the web page, is over no control for the rest of the frame";
    EXPECT_EQ(credits, 42);
    EXPECT_EQ(bet, 3);
    EXPECT_EQ(gameSTATUS, 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(NoChildLeft());
}

TEST(HostName, PlainHostsOnly)
{
    struct { const char* host; bool plain; } cases[] = {
        { "marvolet.example", true }, { "a", true }, { "A-1.b2.C3", true }, { "xn--bcher-kva.example", true },
        { "localhost", true },        { "9.9.9.9", true },
        { "bad host", false },        { "a/b", false },   { "a\"b", false },  { "a'b", false },  { "", false },
        { "a..b", false },            { ".a", false },    { "a.", false },    { "-a", false },   { "a-", false },
        { "a.-b.c", false },          { "a_b", false },   { "a:80", false },  { "a;b", false },  { "a\nb", false },
        { "\xc3\xa9.example", false }, { nullptr, false },
    };
    // The null host is a case of its own, so the message needs a text to print for it.
    for (auto& c : cases)
        EXPECT_EQ(IsPlainHostName(c.host), c.plain) << (c.host ? c.host : "(null)");

    // Labels of at most 63 characters, 253 in all.
    const std::string label63(63, 'a');
    // Three labels of 63 with their dots make 192, and 61 more make 253. One character more gives
    // 254 while the last label has only 62, so it is the total length that refuses it.
    const std::string name253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
    struct { std::string host; bool plain; } lengths[] = {
        { label63, true }, { label63 + "a", false }, { "x." + label63 + "a.example", false },
        { name253, true }, { name253 + "b", false },
    };
    for (auto& c : lengths)
        EXPECT_EQ(IsPlainHostName(c.host.c_str()), c.plain) << c.host.size() << " characters: " << c.host;
}

// The build refuses a host that is not plain at configure time, naming it.
TEST(HostName, ConfigureRefusesABadHost)
{
    const std::string label64(64, 'a'), label63(63, 'a');
    const std::string name254 = label63 + "." + label63 + "." + label63 + "." + std::string(62, 'b');
    struct { std::string host; bool accepted; } cases[] = {
        { "bad host", false }, { "a/b", false }, { "a\"b", false }, { "a..b", false }, { "good-host.example", true },
        { label64 + ".example", false }, { name254, false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.host);
        // A new build folder for each case, so that no host cached by an earlier configure is used
        // again.
        fs::path build = MakeScratchDir("marvolet-cmake");
        ASSERT_FALSE(build.empty());
        std::string log = (build / "log").string();
        // The definition goes to cmake as one argument with no shell between, so spaces and quotes
        // in the host arrive as they are.
        std::string define = std::string("-DMARVOLET_WEB_HOST=") + c.host;
        // argv points into these strings, so they must outlive the spawn, and they are not const
        // because argv takes char*.
        std::string source = SOURCE_DIR, binary = (build / "b").string();
        std::vector<char*> argv = { const_cast<char*>("cmake"), const_cast<char*>("-S"), source.data(),
                                    const_cast<char*>("-B"), binary.data(), define.data(),
                                    const_cast<char*>("-DMARVOLET_TESTS=OFF"), nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the child in the order they are added: standard output has to be on
        // the log before standard error is made a copy of it.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid;
        // posix_spawnp returns the error number itself, 0 for success, and not -1 with errno.
        ASSERT_EQ(posix_spawnp(&pid, "cmake", &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The exit status read below means something only if cmake ended by itself and not by a
        // signal.
        ASSERT_TRUE(WIFEXITED(status));
        // CMake wraps a long message over indented lines.
        std::string output;
        // Each run of white space becomes one space and leading space is dropped, so a message
        // broken over two lines still matches the sentence searched for. The cast is needed
        // because isspace must not be given a negative char.
        for (char ch : ReadFile(log))
            if (!isspace((unsigned char)ch) || (!output.empty() && output.back() != ' '))
                output += isspace((unsigned char)ch) ? ' ' : ch;
        if (c.accepted) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        } else {
            EXPECT_NE(WEXITSTATUS(status), 0);
            EXPECT_NE(output.find(std::string("MARVOLET_WEB_HOST '") + c.host + "' is not a plain host name"),
                      std::string::npos) << output;
        }
        fs::remove_all(build);
    }
}

}  // namespace
