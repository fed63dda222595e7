// What a player keeps between runs: the settings file and the statistics file loaded at start, and saved whole when a
// setting changes or a hand is paid, merged under a lock with what other windows saved. The formats are
// rules/savedtext's, the places and the safe write platform/files' and platform/savefile's, the commands
// app/reports'.
#pragma once

#include <string>

#include "rules/savedtext.h"
#include "rules/stats.h"

// The key of a game played hands at a time naming its section of the statistics file: the game's short key for
// one hand, as it has always been, and "jacks-9-6.x10" for ten.
std::string ModeKey(int game, int hands);
// The key of the game and the hands being played (settings.game, settings.hands), ModeKey's.
const char* GameKey();

// ---- this run ----
extern StatsFile lifetime;  // the statistics file as loaded at start or last saved, and counted since; written here
extern StatsFile runfile;   // this run's figures by game, as the statistics file holds them; written by CountPaidHand

// Called by start-up before the window opens: the settings file's values into settings, the statistics file into
// lifetime. A file that was read and is broken is moved aside with one line (a cut settings file's values kept); one
// that cannot be read is left where it is with one line, and not saved this run; a missing one leaves everything
// as a first run has it. With nowhere to keep them (no HOME) it says so once.
// --stats loads the statistics without keepAside: a broken file is only told of, and left where it is.
void LoadSettings();
void LoadStatistics(bool keepAside);
// The hook SettingsChanged: the settings file rewritten when a setting differs from what it last held.
void SaveSettings();
// The hook HandPaid: the hand counted in this run and the lifetime, with the trainer's verdict, and the file saved:
// under its lock, the hands this run counted since its last save added to the file as it is now.
void CountPaidHand(int hand, int stake, int paid);
// The hook HandsPaid: a deal of several hands counted hand by hand in its mode's section (ModeKey), the trainer's
// verdict on its one hold once, its cost times the hands, and the file saved once.
void CountPaidHands(const int* hands, const int* paid, int count, int stake);
// into with the hands of later counted after its own, as CountHand would have counted them one by one: the sums
// added, the best hand the better, the run of paying hands carried on. opening: later's paying hands before its
// first that paid nothing (all of them when every one paid). Used by each save.
void AddStats(GameStats& into, const GameStats& later, uint64_t opening);

// This run's figures for game (a PokerGame) at the hands played at once now, none when the run played none.
const GameStats& RunStats(int game);
