// Perfect play: the exact worth of every hold of a dealt hand, and the game's return when every hand is played best.
// No window needed; the classes and the pay come from the game's own evaluation (rules/evaluate).
#pragma once

#include <vector>

#include "rules/evaluate.h"

// What the solver plays by: how hands are classed (ClassifyWith), the stake, and what each class pays at that stake.
struct SolverRules {
    bool everyRun;        // false: this machine's straights; true: the usual rules (ClassifyHand's everyRun)
    int stake;            // credits staked, 1..MAX_BET
    int pay[HAND_COUNT];  // credits paid per Hand at that stake
    int fours;            // how fours are told apart, a Fours (rules/games)
    bool deucesWild;      // the four 2s stand for any card
};

// The worth of one hold: the credits paid summed over every possible draw, and the number of those draws
// (C(47, cards drawn)); the expected payout is paid / draws credits exactly.
struct HoldWorth {
    long long paid;
    long long draws;
    double ev;             // paid / draws
    int ends[HAND_COUNT];  // of the draws, how many end in each Hand
};

// The return of a whole game with perfect play, over every deal and every draw.
struct GameReturn {
    long long num, den;              // credits paid per credit staked, num / den in lowest terms
    long long classNum[HAND_COUNT];  // probability of each final Hand: classNum[h] / classDen
    long long classDen;
};

// A game's rules and pay table (gameTABLE, rules/games) at a stake of 1..MAX_BET (pays from GamePay).
SolverRules GameRulesOf(int game, int stake);
// The chosen game's (settings.game) rules and pay table at a stake of 1..MAX_BET.
SolverRules GameRules(int stake);

// Builds the draw counts for a rule set (a fifth of a second once per way of classifying; SolveHand does it on first
// use when not done). Needs the rank and suit tables (InitGAME). The first: plain fours, no wild card.
void PrepareSolver(bool everyRun);
void PrepareSolver(const SolverRules& rules);

// ---- one hand: ids are deck ids 1..52 in place order, a hold is a mask with bit p-1 for place p (0..31) ----
// The worth of all 32 holds of the hand; nothing (every hold paying 0) unless it is five different cards.
void SolveHand(const int ids[5], const SolverRules& rules, HoldWorth worth[32]);
// The best hold among the 32; of equally good holds the one with fewer cards held, then the lower mask.
int BestHold(const HoldWorth worth[32]);
// The chosen game's best hold of a hand at a stake (what a hint sets).
int BestHoldAt(const int ids[5], int stake);
// The chosen game's worth of one hold of a hand at a stake (what a trainer compares).
HoldWorth HoldWorthAt(const int ids[5], int stake, int hold);

// ---- the whole game ----
// Every deal up to a change of suits: 134,459 kinds, in one fixed order, each weighted by the number of deals it
// stands for (24 suit orders over those that give the same deal again). Read by AnalyseGame and the strategy charts.
struct DealKind {
    int cards[5];  // card numbers 0..51 (deck id less one), rising
    int weight;
};
std::vector<DealKind> DealKinds();
// Plays every deal best under each of count rule sets (suit symmetry: 134,459 kinds of deal, each weighted).
// progress, when given, is called now and then with the kinds of deal done so far and their total.
void AnalyseGame(const SolverRules rules[], int count, GameReturn out[], void (*progress)(int done, int total));
