// Tests of the sound layer and the game's sample table, heard through OpenAL Soft's wave writer.
#include "base/request.h"
#include "base/settings.h"
#include "sound/fsound.h"
#include "sound/sound.h"

#include "scratch.h"

#include <AL/al.h>
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// ---- fixture files ---------------------------------------------------------------------------

static fs::path scratch;  // this process's folder for fixture files and the heard output

static fs::path Scratch()
{
    if (scratch.empty()) {
        scratch = MakeScratchDir("marvolet-sound");
    }
    return scratch;
}

class ScratchCleaner : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!scratch.empty())
            fs::remove_all(scratch);
    }
};
static ::testing::Environment* const cleaner = ::testing::AddGlobalTestEnvironment(new ScratchCleaner);

static void Put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}

static void Put32(std::string& s, unsigned v)
{
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

static std::string Wav(int tag, int channels, int rate, int bits, const std::string& data)
{
    std::string w = "RIFF";
    Put32(w, 36 + data.size());
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, tag);
    Put16(w, channels);
    Put32(w, rate);
    Put32(w, rate * channels * bits / 8);
    Put16(w, channels * bits / 8);
    Put16(w, bits);
    w += "data";
    Put32(w, data.size());
    return w + data;
}

const double toneHz = 1000;   // every fixture tone
const double toneLevel = 0.5;  // its peak, as a share of full scale

// A PCM WAV of `seconds` of the fixture tone; 8 bits are unsigned. Of an even number of channels,
// every other one carries it at 1.5 and the rest at 0.5 of its level, so their mean is the tone.
static std::string ToneWav(int rate, double seconds, int channels = 1, int bits = 16)
{
    std::string data;
    const long frames = std::lround(rate * seconds);
    for (long f = 0; f < frames; f++) {
        const double v = toneLevel * std::sin(2 * M_PI * toneHz * f / rate);
        for (int c = 0; c < channels; c++) {
            const double share = channels == 1 ? 1.0 : c % 2 == 0 ? 1.5 : 0.5;
            if (bits == 8)
                data += static_cast<char>(std::lround(128 + 127 * v * share));
            else
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767 * v * share))));
        }
    }
    return Wav(1, channels, rate, bits, data);
}

static fs::path WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// ---- listening -------------------------------------------------------------------------------

static fs::path HeardFile()
{
    return Scratch() / "heard.wav";
}

// OpenAL Soft chooses its back end and reads its configuration once per process, when the first
// device opens; every test that opens one calls this first.
static void UseWaveBackend()
{
    static bool done;
    if (done)
        return;
    done = true;
    const fs::path conf = Scratch() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nhrtf = false\n"
                        << "[wave]\nfile = " << HeardFile().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);  // over the null driver the test runner asks for
}

// What one side of the output did: its peak, and over the span where it is above half the peak,
// the start and length in seconds, the RMS level and the tone's frequency from its zero crossings.
struct Trace {
    double peak = 0, start = 0, seconds = 0, rms = 0, hz = 0;
};

static Trace Measure(const std::vector<float>& x, int rate)
{
    Trace t;
    for (float v : x)
        t.peak = std::max(t.peak, static_cast<double>(std::fabs(v)));
    if (t.peak == 0 || rate <= 0)
        return t;
    size_t first = 0, last = 0;
    for (size_t i = 0; i < x.size(); i++) {
        if (std::fabs(x[i]) >= t.peak / 2) {
            if (!last)
                first = i;
            last = i + 1;
        }
    }
    double sum = 0;
    int crossings = 0;
    for (size_t i = first; i < last; i++) {
        sum += x[i] * x[i];
        if (i > first && (x[i - 1] < 0) != (x[i] < 0))
            crossings++;
    }
    t.start = static_cast<double>(first) / rate;
    t.seconds = static_cast<double>(last - first) / rate;
    t.rms = std::sqrt(sum / (last - first));
    t.hz = crossings / 2.0 / t.seconds;
    return t;
}

struct Heard {
    int rate = 0;
    Trace left, right;
};

static Heard ReadHeard()
{
    Heard heard;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(HeardFile().c_str(), &spec, &data, &len)) {
        ADD_FAILURE() << "no output written: " << SDL_GetError();
        return heard;
    }
    EXPECT_EQ(spec.format, AUDIO_S16SYS);
    EXPECT_EQ(spec.channels, 2);
    std::vector<float> side[2];
    const int16_t* pcm = reinterpret_cast<const int16_t*>(data);
    for (Uint32 i = 0; i + 1 < len / 2; i += 2) {
        side[0].push_back(pcm[i] / 32768.0f);
        side[1].push_back(pcm[i + 1] / 32768.0f);
    }
    SDL_FreeWAV(data);
    heard.rate = spec.freq;
    heard.left = Measure(side[0], spec.freq);
    heard.right = Measure(side[1], spec.freq);
    return heard;
}

static bool AnyPlaying()
{
    for (int i = 0; i < 32; i++)
        if (FSOUND_IsPlaying(i))
            return true;
    return false;
}

static void FreeSamples()
{
    for (FSOUND_SAMPLE*& sample : samp) {
        FSOUND_Sample_Free(sample);
        sample = nullptr;
    }
}

class SoundOut : public ::testing::Test {
protected:
    void SetUp() override { UseWaveBackend(); }
    void TearDown() override
    {
        FSOUND_Close();
        FreeSamples();
        SoundObserver = nullptr;
        channel = -1;
        SetSetting(&Settings::soundON, 1);
        SetSetting(&Settings::volume, VOLUME_STEPS);
    }

    // Writes a fixture file into the scratch folder and loads it on the running layer.
    static FSOUND_SAMPLE* Load(const std::string& name, const std::string& bytes)
    {
        return FSOUND_Sample_Load(FSOUND_UNMANAGED, WriteFile(Scratch() / name, bytes).c_str(), FSOUND_NORMAL, 0, 0);
    }

    // Starts a 44100 Hz layer, runs `plays`, lets every sound end and returns what was heard.
    static Heard Hear(const std::function<void()>& plays)
    {
        fs::remove(HeardFile());
        if (!FSOUND_Init(44100, 32, 0)) {
            ADD_FAILURE() << "the wave device did not open: " << FMOD_ErrorString(FSOUND_GetError());
            return Heard();
        }
        plays();
        for (int waited = 0; AnyPlaying() && waited < 5000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        FSOUND_Close();  // the wave file is complete once its device is closed
        FreeSamples();
        return ReadHeard();
    }
};

// ---- what is heard ---------------------------------------------------------------------------

TEST_F(SoundOut, FrequencyIsTheAbsolutePlaybackRate)
{
    // A 0.2 s tone authored at 30000 Hz, played as the game plays its clicks and results.
    const struct {
        int frequency;
        double seconds, hz;
    } rows[] = {
        {10000, 0.6, toneHz / 3},
        {20000, 0.3, toneHz * 2 / 3},
        {30000, 0.2, toneHz},
        {40000, 0.15, toneHz * 4 / 3},
    };
    double at10000 = 0, at30000 = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frequency);
        const Heard heard = Hear([&] {
            samp[6] = Load("tone.wav", ToneWav(30000, 0.2));
            Play_Sound(6, 150, 127, row.frequency);
            EXPECT_GE(channel, 0);
        });
        EXPECT_NEAR(heard.left.seconds, row.seconds, row.seconds * 0.03);
        EXPECT_NEAR(heard.left.hz, row.hz, row.hz * 0.03);
        if (row.frequency == 10000)
            at10000 = heard.left.seconds;
        if (row.frequency == 30000)
            at30000 = heard.left.seconds;
    }
    EXPECT_NEAR(at10000 / at30000, 3.0, 0.1);
}

TEST_F(SoundOut, PanMovesTheSoundFromTheLeftSpeakerToTheRight)
{
    const struct {
        int pan;
        double leftshare, tolerance;  // left peak / (left + right)
    } rows[] = {{0, 1.0, 0.001}, {127, 0.5, 0.02}, {255, 0.0, 0.001}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pan);
        const Heard heard = Hear([&] {
            samp[5] = Load("tone.wav", ToneWav(30000, 0.2));
            Play_Sound(5, 255, row.pan, 30000);
        });
        const double loud = std::max(heard.left.peak, heard.right.peak);
        ASSERT_GT(loud, 0.1);
        EXPECT_NEAR(heard.left.peak / (heard.left.peak + heard.right.peak), row.leftshare, row.tolerance);
        if (row.pan != 127) {  // all of it reaches the one speaker, at full volume
            EXPECT_NEAR(loud, toneLevel, toneLevel * 0.03);
        }
    }
}

TEST_F(SoundOut, TwoPlaysInOneFrameAreHeardTogetherOneFromEachSide)
{
    int first = -1, second = -1;
    const Heard heard = Hear([&] {
        samp[5] = Load("tone.wav", ToneWav(30000, 0.2));
        // The deck's stereo pair, exactly as the game starts it.
        Play_Sound(5, 10, 255, 20000);
        first = channel;
        Play_Sound(5, 10, 0, 18000);
        second = channel;
    });
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NEAR(heard.right.seconds, 0.3, 0.01);
    EXPECT_NEAR(heard.right.hz, toneHz * 20000 / 30000, 15);
    EXPECT_NEAR(heard.left.seconds, 0.2 * 30000 / 18000, 0.01);
    EXPECT_NEAR(heard.left.hz, toneHz * 18000 / 30000, 15);
    EXPECT_NEAR(heard.left.start, heard.right.start, 0.025);  // within one mixing period
}

TEST_F(SoundOut, TheSameSampleAskedTwiceInAFrameStartsOnce)
{
    // The level heard beside one play of the same tone, and whether the second call got a channel of its own.
    struct { const char* what; bool inFrame, twoFrames; int pan2, frequency2; double level; bool ownChannel; } cases[] = {
        { "twice alike in one frame", true, false, 127, 30000, 1.0, false },
        { "twice alike outside a frame (tools, layer tests)", false, false, 127, 30000, 2.0, true },
        { "twice alike, a frame apart", true, true, 127, 30000, 2.0, true },
        { "the same sample at another pan", true, false, 0, 30000, 0, true },
        { "the same sample at another frequency", true, false, 127, 20000, 0, true },
    };
    double single = 0;
    {
        const Heard one = Hear([&] {
            samp[2] = Load("tone.wav", ToneWav(30000, 0.3));
            Play_Sound(2, 100, 127, 30000);
        });
        single = one.left.rms;
    }
    ASSERT_GT(single, 0);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        static int observed;
        observed = 0;
        SoundObserver = [](int, int, int, int) { observed++; };
        int first = -1, second = -1;
        const Heard heard = Hear([&] {
            samp[2] = Load("tone.wav", ToneWav(30000, 0.3));
            if (c.inFrame)
                BeginSoundFrame();
            Play_Sound(2, 100, 127, 30000);
            first = channel;
            if (c.twoFrames) {
                EndSoundFrame();
                BeginSoundFrame();
            }
            Play_Sound(2, 100, c.pan2, c.frequency2);
            second = channel;
            EndSoundFrame();
        });
        SoundObserver = nullptr;
        EXPECT_EQ(observed, 2) << "the observer sees every call";
        EXPECT_GE(first, 0);
        EXPECT_EQ(second != first, c.ownChannel);
        if (c.level > 0) {
            EXPECT_NEAR(heard.left.rms / single, c.level, 0.1) << "as loud as that many plays";
        }
    }
}

TEST_F(SoundOut, TheVolumeSettingTakes3dBAStepDownToSilence)
{
    struct { int set, kept; double share; } steps[] = {
        { VOLUME_STEPS, VOLUME_STEPS, 1.0 }, { 7, 7, 0.707 }, { 4, 4, 0.25 }, { 1, 1, 0.088 },
        { 0, 0, 0.0 }, { -3, 0, 0.0 }, { 99, VOLUME_STEPS, 1.0 },
    };
    double full = 0;
    for (auto& st : steps) {
        SCOPED_TRACE(st.set);
        SetVolume(st.set);
        EXPECT_EQ(settings.volume, st.kept);
        const Heard heard = Hear([&] {
            samp[0] = Load("tone.wav", ToneWav(30000, 0.2));
            Play_Sound(0, 200, 127, 30000);
        });
        if (st.set == VOLUME_STEPS)
            full = heard.left.rms;
        ASSERT_GT(full, 0);
        EXPECT_NEAR(heard.left.rms / full, st.share, 0.01);
    }
    SetVolume(VOLUME_STEPS);
}

TEST_F(SoundOut, VolumeScalesTheLevel)
{
    std::vector<double> rms;
    for (int volume : {255, 150, 10}) {
        const Heard heard = Hear([&] {
            samp[0] = Load("tone.wav", ToneWav(30000, 0.2));
            Play_Sound(0, volume, 127, 30000);
        });
        rms.push_back(heard.left.rms);
    }
    ASSERT_GT(rms[0], 0);
    EXPECT_NEAR(rms[1] / rms[0], 150.0 / 255, 0.02);
    EXPECT_NEAR(rms[2] / rms[0], 10.0 / 255, 0.005);
    EXPECT_LT(rms[2], rms[1]);
}

TEST_F(SoundOut, SoundOffCutsWhatPlaysAndSilencesTheNextUntilOnAgain)
{
    // A 1 s tone on the left, cut 0.2 s in by the sound going off; one on the right asked for while off, and
    // one on the right 0.3 s later, with the sound on again, from the same sample.
    int whileOff = 0, onAgain = -1;
    FSOUND_SAMPLE* loaded = nullptr;
    const Heard heard = Hear([&] {
        samp[1] = loaded = Load("long.wav", ToneWav(30000, 1.0));
        Play_Sound(1, 255, 0, 30000);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SetSoundOn(0);
        Play_Sound(1, 255, 255, 30000);
        whileOff = channel;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(samp[1], loaded) << "the samples stay loaded";
        SetSoundOn(1);
        Play_Sound(1, 255, 255, 30000);
        onAgain = channel;
    });
    EXPECT_EQ(whileOff, -1);
    EXPECT_GE(onAgain, 0);
    EXPECT_GT(heard.left.seconds, 0.1);
    EXPECT_LT(heard.left.seconds, 0.45) << "what plays stops when the sound goes off";
    EXPECT_NEAR(heard.right.seconds, 1.0, 0.03) << "heard whole once on again";
    EXPECT_GT(heard.right.start - heard.left.start, 0.4) << "the play asked for while off was not heard";
}

TEST_F(SoundOut, EveryReadableEncodingSoundsTheSame)
{
    // Each played at its file's own rate, on the left at full volume: the same 0.2 s tone.
    const struct {
        const char* name;
        int rate, channels, bits;
    } rows[] = {
        {"16-bit mono", 30000, 1, 16},
        {"8-bit unsigned stereo", 22050, 2, 8},
        {"16-bit stereo", 44100, 2, 16},
        {"16-bit six channels", 11025, 6, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Heard heard = Hear([&] {
            samp[1] = Load("tone.wav", ToneWav(row.rate, 0.2, row.channels, row.bits));
            ASSERT_NE(samp[1], nullptr);
            Play_Sound(1, 255, 0, row.rate);
        });
        EXPECT_NEAR(heard.left.peak, toneLevel, toneLevel * 0.03);
        EXPECT_NEAR(heard.left.seconds, 0.2, 0.006);
        EXPECT_NEAR(heard.left.hz, toneHz, toneHz * 0.03);
        EXPECT_LT(heard.right.peak, 0.001);
    }
}

// What a source is set to at the moment it starts, caught in front of OpenAL's alSourcePlay, which this
// executable's own definition below stands in for (the layer's calls bind to it, it passes them on).
struct AtStart {
    float gain, pitch, x;
};
static std::vector<AtStart> starts;

extern "C" void alSourcePlay(ALuint source)
{
    static auto real = reinterpret_cast<void (*)(ALuint)>(dlsym(RTLD_NEXT, "alSourcePlay"));
    AtStart s;
    alGetSourcef(source, AL_GAIN, &s.gain);
    alGetSourcef(source, AL_PITCH, &s.pitch);
    float y, z;
    alGetSource3f(source, AL_POSITION, &s.x, &y, &z);
    starts.push_back(s);
    real(source);
}

// The mixer may take a period between any two calls: a sound must start with its own volume, pan and
// frequency already set, never at full volume in the centre for a moment.
TEST_F(SoundOut, ASoundIsAtItsVolumePanAndFrequencyFromItsFirstSample)
{
    const Heard heard = Hear([&] {
        samp[5] = Load("tone.wav", ToneWav(30000, 0.2));
        starts.clear();
        Play_Sound(5, 10, 255, 20000);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_NEAR(starts[0].gain, 10 / 255.0f, 1e-4);
        EXPECT_NEAR(starts[0].pitch, 20000 / 30000.0f, 1e-4);
        EXPECT_NEAR(starts[0].x, 1, 1e-4);
    });
    EXPECT_LT(heard.left.peak, 0.001);
    EXPECT_NEAR(heard.right.peak, toneLevel * 10 / 255, 0.005);
}

// Started paused, a channel holds its sample silent and is taken by no other play until it is let go.
TEST_F(SoundOut, AChannelStartedPausedIsHeldUntilLetGo)
{
    ASSERT_TRUE(FSOUND_Init(44100, 1, 0));
    samp[0] = Load("short.wav", ToneWav(30000, 0.05));
    ASSERT_NE(samp[0], nullptr);
    EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, samp[0], true), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, samp[0]), -1);
    EXPECT_TRUE(FSOUND_SetPaused(0, false));
    EXPECT_TRUE(FSOUND_IsPlaying(0));
    EXPECT_FALSE(FSOUND_SetPaused(1, false));
}

// ---- the layer's own rules -------------------------------------------------------------------

TEST_F(SoundOut, UnreadableFilesGiveNoSample)
{
    const std::string good = ToneWav(30000, 0.2);
    std::string notwave = good;
    notwave.replace(8, 4, "AVI ");
    const std::string someaudio(4000, '\x10');
    const struct {
        const char* name;
        std::string bytes;
        int error;
    } rows[] = {
        {"empty.wav", "", FMOD_ERR_FILE_FORMAT},
        {"cut-in-header.wav", good.substr(0, 30), FMOD_ERR_FILE_FORMAT},
        {"cut-in-data.wav", good.substr(0, 44 + 100), FMOD_ERR_FILE_FORMAT},
        {"text.wav", "This is a text file and no sound at all, whatever its name says.\n", FMOD_ERR_FILE_FORMAT},
        {"not-wave.wav", notwave, FMOD_ERR_FILE_FORMAT},
        {"float.wav", Wav(3, 1, 30000, 32, someaudio), FMOD_ERR_FILE_FORMAT},
        {"mpeg.wav", Wav(0x55, 1, 30000, 16, someaudio), FMOD_ERR_FILE_FORMAT},
        {"unknown-tag.wav", Wav(0x1234, 1, 30000, 16, someaudio), FMOD_ERR_FILE_FORMAT},
        {"no-channels.wav", Wav(1, 0, 30000, 16, someaudio), FMOD_ERR_FILE_FORMAT},
        {"no-frames.wav", Wav(1, 1, 30000, 16, ""), FMOD_ERR_FILE_BAD},
    };
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Load(row.name, row.bytes), nullptr);
        EXPECT_EQ(FSOUND_GetError(), row.error);
    }
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, (Scratch() / "missing.wav").c_str(), FSOUND_NORMAL, 0, 0), nullptr);
    EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_FILE_NOTFOUND);
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, Scratch().c_str(), FSOUND_NORMAL, 0, 0), nullptr);
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, nullptr, FSOUND_NORMAL, 0, 0), nullptr);

    // None of that has hurt the layer.
    samp[0] = Load("good.wav", good);
    ASSERT_NE(samp[0], nullptr);
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, samp[0]), 0);
}

TEST_F(SoundOut, CallsOnNoChannelOrNoLayerAreHarmless)
{
    const fs::path good = WriteFile(Scratch() / "good.wav", ToneWav(30000, 0.05));
    // Before any start-up, and after a close.
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass ? "closed" : "never started");
        EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, good.c_str(), FSOUND_NORMAL, 0, 0), nullptr);
        EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_UNINITIALIZED);
        EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
        EXPECT_FALSE(FSOUND_SetFrequency(0, 30000));
        EXPECT_FALSE(FSOUND_SetVolume(0, 150));
        EXPECT_FALSE(FSOUND_SetPan(0, 127));
        EXPECT_FALSE(FSOUND_IsPlaying(0));
        ASSERT_TRUE(FSOUND_Init(44100, 4, 0));
        FSOUND_Close();
    }

    ASSERT_TRUE(FSOUND_Init(44100, 4, 0));
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_UNMANAGED, good.c_str(), FSOUND_NORMAL, 0, 0);
    ASSERT_NE(sample, nullptr);
    for (int ch : {-1, 4, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(ch);
        EXPECT_FALSE(FSOUND_SetFrequency(ch, 30000));
        EXPECT_FALSE(FSOUND_SetVolume(ch, 150));
        EXPECT_FALSE(FSOUND_SetPan(ch, 127));
        EXPECT_FALSE(FSOUND_IsPlaying(ch));
        if (ch != FSOUND_FREE) {
            EXPECT_EQ(FSOUND_PlaySound(ch, sample), -1);
        }
    }
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
    EXPECT_TRUE(FSOUND_SetFrequency(0, 30000));
    EXPECT_FALSE(FSOUND_SetFrequency(0, 0));  // would hold the channel for ever

    // A sample from before a re-start is still a handle, but plays no more.
    ASSERT_TRUE(FSOUND_Init(44100, 4, 0));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
    FSOUND_Sample_Free(sample);
}

TEST_F(SoundOut, AChannelIsFreeAgainOnceItsSoundHasEnded)
{
    ASSERT_TRUE(FSOUND_Init(44100, 3, 0));
    samp[0] = Load("short.wav", ToneWav(30000, 0.05));
    ASSERT_NE(samp[0], nullptr);
    std::vector<int> used;
    for (int i = 0; i < 3; i++)
        used.push_back(FSOUND_PlaySound(FSOUND_FREE, samp[0]));
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, samp[0]), -1);
    EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_CHANNEL_ALLOC);
    for (int waited = 0; AnyPlaying() && waited < 5000; waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, samp[0]), 0);
}

// ---- the game's start-up and player ----------------------------------------------------------

// Runs InitFMOD with `dir` as working folder and returns what it printed.
static std::string StartIn(const fs::path& dir)
{
    const fs::path back = fs::current_path();
    fs::create_directories(dir);
    fs::current_path(dir);
    testing::internal::CaptureStdout();
    InitFMOD();
    std::string printed = testing::internal::GetCapturedStdout();
    fs::current_path(back);
    return printed;
}

TEST_F(SoundOut, StartUpLoadsEachFileIntoItsSlotAndSaysNothing)
{
    const char* const names[7] = {"fuit", "shuffle", "warn", "won", "won2", "air", "clic"};
    const struct {
        const char* folder;
        unsigned files;  // bit i: names[i] is there
    } rows[] = {
        {"all", 0x7f}, {"fuit", 0x01}, {"shuffle", 0x02}, {"warn", 0x04}, {"won", 0x08},
        {"won2", 0x10}, {"air", 0x20}, {"clic", 0x40}, {"all-but-air", 0x5f}, {"no-sounds-folder", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        const fs::path dir = Scratch() / "game" / row.folder;
        fs::create_directories(dir / "data");
        for (int i = 0; i < 7; i++)
            if (row.files & 1u << i)
                WriteFile(dir / "data" / "sounds" / (std::string(names[i]) + ".wav"), ToneWav(30000, 0.05));
        EXPECT_EQ(StartIn(dir), "");
        for (int i = 0; i < 151; i++)
            EXPECT_EQ(samp[i] != nullptr, i < 7 && (row.files & 1u << i) != 0) << "slot " << i;
        FSOUND_Close();
    }
}

TEST_F(SoundOut, TheGamesOwnSoundsAllLoad)
{
    EXPECT_EQ(StartIn(SOURCE_DIR), "");
    for (int i = 0; i < 7; i++)
        EXPECT_NE(samp[i], nullptr) << SampleFile[i];
}

TEST_F(SoundOut, StartUpLeaves32ChannelsMixingAt44100)
{
    const fs::path dir = Scratch() / "game" / "channels";
    for (const char* name : {"fuit", "shuffle", "warn", "won", "won2", "air", "clic"})
        WriteFile(dir / "data" / "sounds" / (std::string(name) + ".wav"), ToneWav(30000, 0.2));
    fs::remove(HeardFile());
    EXPECT_EQ(StartIn(dir), "");
    std::vector<int> used;
    for (int i = 0; i < 32; i++) {
        Play_Sound(1, 150, 127, 30000);
        used.push_back(channel);
    }
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()) - used.begin(), 32);
    EXPECT_GE(used.front(), 0);
    Play_Sound(1, 150, 127, 30000);
    EXPECT_EQ(channel, -1);
    FSOUND_Close();
    EXPECT_EQ(ReadHeard().rate, 44100);
}

TEST_F(SoundOut, PlayingAnEmptyOrStrangeSlotIsHarmlessAndStillObserved)
{
    static std::vector<std::vector<int>> seen;
    seen.clear();
    SoundObserver = [](int id, int volume, int pan, int frequency) { seen.push_back({id, volume, pan, frequency}); };
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    samp[3] = Load("tone.wav", ToneWav(30000, 0.05));
    for (int id : {-1, 7, 150, 151, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        channel = 0;
        Play_Sound(id, 150, 127, 30000);
        EXPECT_EQ(channel, -1);
    }
    Play_Sound(3, 250, 127, 30008);
    EXPECT_GE(channel, 0);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], (std::vector<int>{-1, 150, 127, 30000}));
    EXPECT_EQ(seen[6], (std::vector<int>{3, 250, 127, 30008}));
}

// With no device at all both initialisations fail. OpenAL settles on its back end once per
// process, so this runs in a fresh process of its own.
static void StartWithoutDevice()
{
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    testing::internal::CaptureStdout();
    InitFMOD();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string expected =
        "Error!\nError initializing output device.\nError!\nError initializing output device.\n";
    bool ok = printed == expected;
    if (!ok)
        fprintf(stderr, "printed:\n%s\nexpected:\n%s", printed.c_str(), expected.c_str());
    for (FSOUND_SAMPLE* sample : samp)
        ok = ok && sample == nullptr;
    for (int id = -1; id <= 151; id++) {
        Play_Sound(id, 150, 127, 30000);
        ok = ok && channel == -1;
    }
    if (!ok)
        fprintf(stderr, "a sample was loaded or a play started\n");
    exit(ok ? 0 : 1);
}

TEST(SoundStartupDeathTest, BothInitialisationsFailingLeaveTheGameSilent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithoutDevice(), testing::ExitedWithCode(0), "");
}

TEST(SoundErrorText, EdgesOfTheTable)
{
    const struct {
        int code;
        const char* text;
    } rows[] = {
        {0, "No errors"},
        {3, "Error initializing output device."},
        {12, "Not enough memory "},
        {18, "Required Mediaplayer codec is not installed"},
        {-1, "Unknown error"},
        {19, "Unknown error"},
        {INT_MIN, "Unknown error"},
        {INT_MAX, "Unknown error"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(FMOD_ErrorString(row.code), row.text) << row.code;
}
