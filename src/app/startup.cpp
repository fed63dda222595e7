// The entry function: brings sound, video and GL up in order, runs the loop, shuts sound and SDL down.
#include "app/startup.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_thread.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "app/analyse.h"
#include "app/loop.h"
#include "app/paytables.h"
#include "app/persist.h"
#include "app/reports.h"
#include "app/screens.h"
#include "app/xwindow.h"
#include "base/datafile.h"
#include "base/request.h"
#include "base/settings.h"
#include "base/timing.h"
#include "gfx/textures.h"
#include "gfx/view.h"
#include "platform/files.h"
#include "rules/games.h"
#include "rules/messages.h"
#include "sound/sound.h"
#include "tablescreen/play.h"

void SetWindowIcon()
{
    static const char* const file = "./data/icon.png";
    const char* problem = NULL;
    int fd = OpenDataFile(file, &problem);
    if (problem != NULL)
        printf("icon not loaded: %s (%s)\n", file, problem);
    FILE* stream = fd >= 0 ? fdopen(fd, "rb") : NULL;
    if (stream == NULL) {
        if (fd >= 0)
            close(fd);
        return;
    }
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (source == NULL) {
        fclose(stream);
        return;
    }
    SDL_Surface* icon = IMG_Load_RW(source, 1);
    if (icon == NULL)
        return;
    SDL_WM_SetIcon(icon, NULL);
    SDL_FreeSurface(icon);
}

int StartVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

int OpenGameWindow()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (int failure = StartVideo())
            return failure;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Where the swap waits for the display this paces the loop; elsewhere the frame loop sleeps.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, framePeriod != 0);
    SetWindowIcon();
    // The window manager may resize the window where the compatibility layer scales the picture to it.
    Uint32 flags = SDL_OPENGL | SDL_DOUBLEBUF | (WindowScalesPicture() ? SDL_RESIZABLE : 0);
    if (SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, 0, flags) == NULL) {
        fprintf(stderr, "Couldn't set %dx%d OpenGL video mode: %s\n", WINDOW_WIDTH, WINDOW_HEIGHT, SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_WM_SetCaption("Poker Marvolet", "Poker Marvolet");

    InitGLState();
    glewInit();  // on failure its flags stay off, and the drawing asks nothing of framebuffer objects
    return 0;
}

// The usage text; the games and their keys are the game table's (rules/games), wrapped under --analyse.
static std::string Usage()
{
    std::string text = "Usage: poker-marvolet [OPTION]\n"
                       "A video poker machine: five-card draw, jacks or better and "
        + std::to_string(GAME_COUNT - 1)
        + " other pay tables, in a window or at full screen.\n"
          "\n"
          "  --stats [GAME]    print the statistics kept between runs as a table (every game played, or GAME) and exit\n"
          "  --reset-stats     move the statistics file aside, saying where, and exit\n"
          "  --analyse [GAME]  print the return with perfect play and how often each hand ends, for every game or the\n"
          "                    one named (";
    const size_t indent = 20, width = 116;
    size_t column = indent + strlen("one named (");
    for (int g = 0; g < GAME_COUNT; g++) {
        std::string key = std::string(gameTABLE[g].key) + (g + 1 < GAME_COUNT ? "," : "), and exit");
        if (g > 0 && column + 1 + key.size() > width) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (g > 0) {
            text += " ";
            column++;
        }
        text += key;
        column += key.size();
    }
    text += "\n"
            "  --pay-table       print every game's pay table and exit\n"
            "  --strategy [GAME] print the strategy chart of every game or the one named, with its return, and exit\n"
            "  --help            print this help and exit\n"
            "  --version         print the version and exit\n"
            "\n"
            "Settings: $XDG_CONFIG_HOME/poker-marvolet/settings (~/.config/...);\n"
            "statistics: $XDG_STATE_HOME/poker-marvolet/statistics (~/.local/state/...).\n"
            "MARVOLET_MAX_FPS sets the frame rate (60 when unset, 0 unpaced, at most 500).\n";
    return text;
}

// A command line the game does not take (sysexits' EX_USAGE): apart from the window's failures 1 and 2.
static const int EXIT_USAGE = 64;

// A command's report on standard output, written or not: a full disk or a closed pipe shows only in the flush or
// the close, and a report not written is no success (exit 1, with the reason on standard error).
static int ReportWritten(const char* option, int code)
{
    bool failed = fflush(stdout) != 0 || ferror(stdout);
    int error = errno;
    if (fclose(stdout) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (!failed)
        return code;
    fprintf(stderr, "poker-marvolet %s: the report was not written: %s\n", option, strerror(error));
    return 1;
}

// What each command does, its report on standard output; the exit code.
static int RunOption(int argc, char* argv[])
{
    const char* option = argv[1];
    if (strcmp(option, "--analyse") == 0)
        return RunAnalysis(argc == 3 ? argv[2] : nullptr);
    if (strcmp(option, "--pay-table") == 0)
        return PrintPayTable();
    if (strcmp(option, "--strategy") == 0)
        return RunStrategy(argc == 3 ? argv[2] : nullptr);
    if (strcmp(option, "--help") == 0 || strcmp(option, "-h") == 0) {
        fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (strcmp(option, "--version") == 0) {
        printf("poker-marvolet %s\n", MARVOLET_VERSION);
        return 0;
    }
    if (strcmp(option, "--stats") == 0)
        return PrintStatisticsTable(stdout, argc == 3 ? argv[2] : nullptr);
    return ResetStatistics();
}

// The commands that print and end, before anything opens; -1 to start the game. stdoutClosed: standard output was
// closed when the game started (it is /dev/null now), so no report can reach anyone.
static int RunCommand(int argc, char* argv[], bool stdoutClosed)
{
    if (argc < 2)
        return -1;
    const char* option = argv[1];
    static const char* const options[] = { "--analyse", "--pay-table", "--help",       "-h",
                                           "--version", "--stats",     "--reset-stats", "--strategy" };
    bool known = false;
    for (const char* o : options)
        known = known || strcmp(option, o) == 0;
    if (!known) {
        fprintf(stderr, "poker-marvolet: unknown option %s\n%s", option, Usage().c_str());
        return EXIT_USAGE;
    }
    // --analyse, --strategy and --stats may name one game; every other option stands alone.
    if (argc > 3
        || (argc == 3 && strcmp(option, "--analyse") != 0 && strcmp(option, "--strategy") != 0
            && strcmp(option, "--stats") != 0)) {
        fprintf(stderr, "poker-marvolet: one option at most\n%s", Usage().c_str());
        return EXIT_USAGE;
    }
    if (stdoutClosed) {
        fprintf(stderr, "poker-marvolet %s: standard output is closed: nothing written\n", option);
        return 1;
    }
    return ReportWritten(option, RunOption(argc, argv));
}

// Terminate, interrupt and hang-up end the run as a close request does, with sound and SDL shut down; during
// start-up, which may be waiting for anything (the sound thread, a decoding, the display), at once.
static void OnEndSignal(int)
{
    if (applicationstatus == SCREEN_LOAD)
        _exit(0);
    endsignal = 1;
}

static void CatchEndSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Installed before SDL starts, which then keeps them rather than its own.
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
}

static int StartSound(void*)
{
    InitFMOD();
    return 0;
}

int SDL_main(int argc, char* argv[])
{
    // Before anything opens a file: a closed standard stream would give its number to the display's
    // connection, and the next diagnostic would go into the X protocol stream and freeze the game.
    int closedStreams = OpenStandardStreams();
    // The commands print and end; the game itself takes no arguments.
    int command = RunCommand(argc, argv, (closedStreams & 2) != 0);
    if (command >= 0)
        return command;
    // Diagnostics reach a log or a pipe as they happen, not when the game ends.
    setvbuf(stdout, NULL, _IOLBF, 0);
    // Without any data folder its one line says it all; the pictures are not named one by one.
    if (!FindDataFolder())
        TextureReportMissing = 0;

    CatchEndSignals();
    InitLanguage();
    srand((unsigned)time(NULL));
    // What the player kept from the last run; full screen waits for the window. Saved from here on when a setting
    // changes or a hand is paid.
    LoadPayTables(PayTablesFolder(), stderr);  // before the settings, which may name one
    LoadSettings();
    LoadStatistics(true);
    int fullscreen = settings.fullscreen;
    SetSetting(&Settings::fullscreen, 0);
    SettingsChanged = SaveSettings;
    HandPaid = CountPaidHand;
    HandsPaid = CountPaidHands;
    // The sound comes up on a thread of its own while the window opens, and is waited for before anything else is
    // said on stdout. The sound layer's one change to the environment is made here first, so that no thread reads
    // the environment while it changes; SDL starts first for the same reason: its start writes the list of hints
    // that the sound thread's WAV loader reads, unlocked.
    setenv("SDL_WAVE_TRUNCATION", "strict", 0);
    if (int failure = StartVideo())
        return failure;
    SDL_Thread* sound = SDL_CreateThread(StartSound, NULL);
    if (sound == NULL)
        InitFMOD();

    done = 0;
    // A setting that is no number is told once the sound has had its say, and paces at the default.
    bool rateRaised = false;
    framePeriod = FramePeriodFor(getenv("MARVOLET_MAX_FPS"), &rateRaised);
    int failure = OpenGameWindow();
    if (sound != NULL)
        SDL_WaitThread(sound, NULL);
    if (failure != 0) {
        FSOUND_Close();
        return failure;
    }
    if (framePeriod < 0) {
        printf("MARVOLET_MAX_FPS must be a whole number of frames per second, 0 for unpaced: using 60\n");
        framePeriod = FramePeriodFor(NULL);
    }
    if (rateRaised)
        printf("MARVOLET_MAX_FPS is below 15 frames per second: using 15\n");

    // The saved size first: full screen gives it back when it ends. A step too large for this screen waits, kept,
    // for a larger one.
    int width, height, screenW, screenH;
    int scale = settings.windowscale;
    if (scale > 0 && WindowAndScreenSize(&width, &height, &screenW, &screenH)
        && WindowScaleFits(scale, WINDOW_WIDTH, WINDOW_HEIGHT, screenW, screenH))
        SetWindowScale(scale);
    if (fullscreen)
        SetFullScreen(1);

    ChangeScreen(SCREEN_LOAD);
    MainLoop();

    // Closing the device ends OpenAL's output cleanly: a wave recording gets its final header.
    FSOUND_Close();
    SDL_Quit();
    return 0;
}
