// Crash safety of the statistics: a player of the real play state machine and saving (persist_crash_driver) is
// killed with SIGKILL at random moments, many of them inside a save, again and again; after every kill the file
// must parse and count the hands paid before the kill, or one fewer, and never more.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/persist.h"
#include "scratch.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

int EnvOr(const char* name, int fallback)
{
    const char* v = getenv(name);
    return v && atoi(v) > 0 ? atoi(v) : fallback;
}

// The driver's output so far, read without waiting.
void Drain(int fd, std::string& into)
{
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0)
        into.append(buffer, (size_t)n);
}

int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        n++;
    return n;
}

TEST(CrashSafety, KilledAtRandomTheStatisticsAlwaysParseAndCountEveryHandPaidOrOneFewer)
{
#if !defined(__SANITIZE_ADDRESS__)
    if (!getenv("MARVOLET_CRASH_KILLS"))
        GTEST_SKIP() << "runs in the sanitized build (MARVOLET_CRASH_KILLS sets it going here)";
#endif
    const int wantKills = EnvOr("MARVOLET_CRASH_KILLS", 200);
    const int wantHands = EnvOr("MARVOLET_CRASH_HANDS", 1000);
    fs::path home = MakeScratchDir("marvolet-crash");
    ASSERT_FALSE(home.empty());
    const fs::path file = home / "poker-marvolet" / "statistics";

    std::vector<std::string> vars = { "XDG_STATE_HOME=" + home.string() };
    for (char** e = environ; *e; e++)
        if (strncmp(*e, "XDG_STATE_HOME=", 15) != 0)
            vars.push_back(*e);
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);

    std::mt19937 random(20261221);
    uint64_t expected = 0;  // hands in the file after the last kill
    int kills = 0, insideSave = 0, checked = 0, oneFewer = 0;
    while (kills < wantKills || (int)expected < wantHands) {
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char* argv[] = { const_cast<char*>(CRASH_DRIVER), nullptr };
        pid_t pid;
        ASSERT_EQ(posix_spawn(&pid, CRASH_DRIVER, &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        fcntl(out[0], F_SETFL, O_NONBLOCK);

        // Kill after a few hands, at a moment drawn at random: mostly just after a save begins, some anywhere.
        std::string said;
        const int hands = std::uniform_int_distribution<int>(1, 8)(random);
        const bool inSave = random() % 4 != 0;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p = { out[0], POLLIN, 0 };
            poll(&p, 1, 10);
            Drain(out[0], said);
            if (Count(said, "paying\n") >= hands)
                break;
        }
        int delay = inSave ? std::uniform_int_distribution<int>(0, 3000)(random)
                           : std::uniform_int_distribution<int>(0, 200000)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        Drain(out[0], said);
        close(out[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the driver ended by itself:\n" << said;
        kills++;

        int paying = Count(said, "paying\n"), saved = Count(said, "saved\n");
        if (paying > saved)
            insideSave++;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        StatsFile f;
        if (expected == 0 && paying == 0 && !fs::exists(file))
            continue;
        ASSERT_TRUE(ParseStatistics(text.str(), f)) << "after kill " << kills << ":\n" << text.str();
        uint64_t hands_in_file = GameSection(f, "marvolet").hands;
        EXPECT_GE(hands_in_file + 1, expected + paying) << "kill " << kills << ": more than one paid hand lost";
        EXPECT_LE(hands_in_file, expected + paying) << "kill " << kills << ": more hands than were paid";
        EXPECT_GE(hands_in_file, expected + saved) << "kill " << kills << ": a finished save lost";
        checked++;
        oneFewer += hands_in_file + 1 == expected + paying;
        expected = hands_in_file;
        // Temporary files of killed runs are cleared by the next start: never more than the last one's.
        int temporaries = 0;
        for (auto& e : fs::directory_iterator(file.parent_path()))
            temporaries += e.path().filename().string().find(".tmp-") != std::string::npos;
        EXPECT_LE(temporaries, 1);
        if (HasFailure())
            break;
    }
    printf("%d kills (%d inside a save), %d files checked, %llu hands counted, %d kills leaving the hand in play "
           "uncounted\n", kills, insideSave, checked, (unsigned long long)expected, oneFewer);
    EXPECT_GE(kills, wantKills);
    EXPECT_GE((int)expected, wantHands);
    EXPECT_GT(insideSave, 0);
    fs::remove_all(home);
}

}  // namespace
