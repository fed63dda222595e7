// Loudness of the game's sounds as a player hears them, read from an OpenAL Soft wave recording.
//
//   marvolet-soundlevels record OUT.wav   plays each sound event of the game alone, with the volume, pan and
//                                         frequency the game gives it, into OUT.wav, then prints its table
//   marvolet-soundlevels FILE.wav         prints the table of any recording, e.g. a whole session's
//
// Run it from a folder that holds data/. A sound is a stretch of the recording between silences of at least
// 0.2 s; its loudness is the RMS of its loudest 100 ms over both speakers, and its peak the largest sample,
// both in dB of full scale.
#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "sound/fsound.h"
#include "sound/sound.h"

namespace {

struct Call {
    int id, volume, pan, frequency;
};

// What the game plays together in one frame; one row of the table.
struct Event {
    const char* name;
    std::vector<Call> calls;
};

const std::vector<Event> GameEvents = {
    { "shuffle, a new hand", { { SAMPLE_SHUFFLE, 150, 127, 30000 } } },
    { "new game: click and shuffle", { { SAMPLE_CLICK, 150, 127, 10000 }, { SAMPLE_SHUFFLE, 150, 127, 30000 } } },
    { "bet one: click", { { SAMPLE_CLICK, 150, 127, 30000 } } },
    { "max bet: two clicks", { { SAMPLE_CLICK, 150, 127, 30000 }, { SAMPLE_CLICK, 50, 127, 10000 } } },
    { "deal or draw: whoosh pair", { { SAMPLE_FLIGHT, 10, 255, 20000 }, { SAMPLE_FLIGHT, 10, 0, 18000 } } },
    { "cards turn up: flick", { { SAMPLE_HOLD, 150, 127, 30000 } } },
    { "hold or let go: flick", { { SAMPLE_HOLD, 150, 127, 40000 } } },
    { "hint changing two cards: two flicks", { { SAMPLE_HOLD, 150, 127, 40000 }, { SAMPLE_HOLD, 150, 127, 40000 } } },
    { "next hand: low click", { { SAMPLE_CLICK, 100, 127, 20000 } } },
    { "nothing paid: buzzer", { { SAMPLE_LOST, 150, 127, 30000 } } },
    { "pair to three of a kind: chime", { { SAMPLE_WON, 150, 127, 30000 } } },
    { "straight to straight flush: chime and fanfare",
      { { SAMPLE_WON, 150, 127, 30000 }, { SAMPLE_BIG_WIN, 150, 127, 30000 } } },
    { "royal flush: chime and two fanfares",
      { { SAMPLE_WON, 150, 127, 30000 }, { SAMPLE_BIG_WIN, 250, 127, 30008 }, { SAMPLE_BIG_WIN, 150, 127, 30000 } } },
};

const double Gap = 0.2;      // seconds of silence that end a sound
const double Window = 0.1;   // seconds over which the loudest RMS is taken
const int Quiet = 4;         // a sample this close to zero is silence (dither stays under it)

double Db(double v)
{
    return v > 0 ? 20 * std::log10(v) : -200;
}

struct Recording {
    int rate = 0;
    std::vector<float> frames;  // left, right, left, right, ... in full scale 1
    uint32_t riffSize = 0;
    long fileSize = 0;
};

bool Read(const char* path, Recording& rec)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "%s: cannot open\n", path);
        return false;
    }
    unsigned char head[8] = {};
    size_t got = fread(head, 1, 8, f);
    fseek(f, 0, SEEK_END);
    rec.fileSize = ftell(f);
    fclose(f);
    if (got == 8 && memcmp(head, "RIFF", 4) == 0)
        rec.riffSize = head[4] | head[5] << 8 | head[6] << 16 | (uint32_t)head[7] << 24;

    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path, &spec, &data, &len)) {
        fprintf(stderr, "%s: %s\n", path, SDL_GetError());
        return false;
    }
    if (spec.format != AUDIO_S16SYS || spec.channels != 2) {
        fprintf(stderr, "%s: not 16-bit stereo\n", path);
        SDL_FreeWAV(data);
        return false;
    }
    rec.rate = spec.freq;
    const int16_t* pcm = reinterpret_cast<const int16_t*>(data);
    rec.frames.assign(pcm, pcm + len / 2 / 2 * 2);
    for (float& v : rec.frames)
        v /= 32768.0f;
    SDL_FreeWAV(data);
    return true;
}

struct Stretch {
    size_t first, last;  // frames [first, last)
};

std::vector<Stretch> Sounds(const Recording& rec)
{
    std::vector<Stretch> out;
    const size_t n = rec.frames.size() / 2;
    const size_t gap = (size_t)(Gap * rec.rate);
    size_t first = 0, lastLoud = 0;
    bool in = false;
    for (size_t i = 0; i < n; i++) {
        bool loud = std::fabs(rec.frames[2 * i]) * 32768 > Quiet || std::fabs(rec.frames[2 * i + 1]) * 32768 > Quiet;
        if (loud) {
            if (!in) {
                in = true;
                first = i;
            }
            lastLoud = i;
        } else if (in && i - lastLoud >= gap) {
            out.push_back({ first, lastLoud + 1 });
            in = false;
        }
    }
    if (in)
        out.push_back({ first, lastLoud + 1 });
    return out;
}

// The RMS over both speakers of the loudest window, and the peak, of frames [first, last).
void Measure(const Recording& rec, const Stretch& s, double* rms, double* peak)
{
    const size_t n = rec.frames.size() / 2;
    const size_t w = (size_t)(Window * rec.rate);
    std::vector<double> sum(1, 0.0);  // running sum of squares, so every window costs one subtraction
    *peak = 0;
    for (size_t i = s.first; i < std::min(n, s.first + std::max(w, s.last - s.first)); i++) {
        double l = rec.frames[2 * i], r = rec.frames[2 * i + 1];
        if (i < s.last)
            *peak = std::max(*peak, std::max(std::fabs(l), std::fabs(r)));
        sum.push_back(sum.back() + (l * l + r * r) / 2);
    }
    double best = 0;
    for (size_t end = std::min(w, sum.size() - 1); end < sum.size(); end++)
        best = std::max(best, sum[end] - sum[end - std::min(w, end)]);
    *rms = std::sqrt(best / w);
}

int Table(const char* path, const std::vector<Event>* events)
{
    Recording rec;
    if (!Read(path, rec))
        return 1;
    std::vector<Stretch> sounds = Sounds(rec);
    const bool named = events && events->size() == sounds.size();
    if (events && !named)
        fprintf(stderr, "%s: %zu sounds heard, %zu played; the table is not named\n", path, sounds.size(),
                events->size());

    printf("%-48s %8s %8s %10s %10s\n", "sound", "start s", "length s", "RMS dBFS", "peak dBFS");
    double loudest = 0;
    for (size_t k = 0; k < sounds.size(); k++) {
        double rms, peak;
        Measure(rec, sounds[k], &rms, &peak);
        loudest = std::max(loudest, peak);
        std::string name = named ? (*events)[k].name : "sound " + std::to_string(k + 1);
        printf("%-48s %8.2f %8.2f %10.1f %10.1f\n", name.c_str(), (double)sounds[k].first / rec.rate,
               (double)(sounds[k].last - sounds[k].first) / rec.rate, Db(rms), Db(peak));
    }
    printf("%zu sounds in %.1f s at %d Hz; the whole recording peaks at %.1f dBFS\n", sounds.size(),
           rec.frames.size() / 2.0 / rec.rate, rec.rate, Db(loudest));
    printf("RIFF size %u + 8 = %llu bytes, file %ld bytes: %s\n", rec.riffSize, rec.riffSize + 8ULL, rec.fileSize,
           (long)rec.riffSize + 8 == rec.fileSize ? "complete" : "header does not match the file");
    return 0;
}

bool AnyPlaying()
{
    for (int i = 0; i < 32; i++)
        if (FSOUND_IsPlaying(i))
            return true;
    return false;
}

void Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds((int)(seconds * 1000)));
}

// Plays every event alone through the game's own sound start-up and player, into out.
int Record(const char* out)
{
    std::string conf = std::string(out) + ".alsoft.conf";
    FILE* f = fopen(conf.c_str(), "w");
    if (!f) {
        fprintf(stderr, "%s: cannot write\n", conf.c_str());
        return 1;
    }
    // No limiter and no dither: the file holds the mix as it is, so a peak over full scale shows as clipping.
    fprintf(f, "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nhrtf = false\n"
               "output-limiter = false\ndither = false\n[wave]\nfile = %s\n", out);
    fclose(f);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    InitFMOD();
    Pause(Gap * 2);
    for (const Event& e : GameEvents) {
        // in one frame of the game's, as the loop starts them
        BeginSoundFrame();
        for (const Call& c : e.calls)
            Play_Sound(c.id, c.volume, c.pan, c.frequency);
        EndSoundFrame();
        Pause(0.05);
        while (AnyPlaying())
            Pause(0.01);
        Pause(Gap * 2);
    }
    FSOUND_Close();
    remove(conf.c_str());
    return Table(out, &GameEvents);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && strcmp(argv[1], "record") == 0)
        return Record(argv[2]);
    if (argc == 2)
        return Table(argv[1], nullptr);
    fprintf(stderr, "usage: %s record OUT.wav | %s FILE.wav\n", argv[0], argv[0]);
    return 2;
}
