// What the game asked to play, caught through SoundObserver, for suites that check the sounds of a move.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// One Play_Sound call's arguments.
struct Sound {
    int id, volume, pan, frequency;
    bool operator==(const Sound& o) const
    {
        return id == o.id && volume == o.volume && pan == o.pan && frequency == o.frequency;
    }
};

// Every call since the suite last cleared it; set SoundObserver = Record to fill it.
inline std::vector<Sound> played;

inline void Record(int id, int volume, int pan, int frequency)
{
    played.push_back({ id, volume, pan, frequency });
}

// How GoogleTest prints a Sound in a failed expectation.
inline void PrintTo(const Sound& s, std::ostream* os)
{
    *os << "(" << s.id << ", " << s.volume << ", " << s.pan << ", " << s.frequency << ")";
}

inline std::string Describe(const std::vector<Sound>& sounds)
{
    std::string s;
    for (auto& p : sounds)
        s += "(" + std::to_string(p.id) + "," + std::to_string(p.volume) + "," + std::to_string(p.pan) + ","
           + std::to_string(p.frequency) + ") ";
    return s;
}
