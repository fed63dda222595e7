// TestBoard over every five-card hand of the deck: hands per second, and the count of each hand class beside
// what combinatorics gives for this game's rules (only ace-to-five and ten-to-ace are straights).
#include <chrono>
#include <cstdio>
#include <vector>

#include "common.h"
#include "rules/evaluate.h"
#include "rules/table.h"
#include "tablescreen/play.h"

int main(int argc, char* argv[])
{
    int rounds = argc > 1 ? atoi(argv[1]) : 3;
    InitGAME();  // ranks and suits of the deck ids (no sound is open: its play does nothing)

    // The class of a hand by the result message it selects, and the counts for this game's rules. The last column
    // is the usual count where the usual rules differ: every run of five is a straight, and any pair counts.
    const int classOf[13] = { -1, -1, -1, 0, 1, 2, 3, 6, 7, 4, 8, 9, 5 };
    const int pays[10] = { 0, 1, 2, 3, 4, 6, 9, 25, 50, 250 };
    struct { const char* name; long expected; const char* usual; } classes[10] = {
        { "nothing", 2071020, "1302540 no pair" },
        { "pair of jacks or better", 337920, "1098240 any pair" },
        { "two pairs", 123552, "" },
        { "three of a kind", 54912, "" },
        { "straight (A-5, 10-A)", 2040, "10200" },
        { "flush", 5140, "5108" },
        { "full house", 3744, "" },
        { "four of a kind", 624, "" },
        { "straight flush (A-5)", 4, "36" },
        { "royal flush", 4, "" },
    };

    long count[10] = { 0 }, badPay = 0, hands = 0;
    std::vector<double> rates;
    for (int r = 0; r < rounds; r++) {
        long roundCount[10] = { 0 };
        hands = 0;
        auto start = std::chrono::steady_clock::now();
        for (int a = 1; a <= 48; a++)
            for (int b = a + 1; b <= 49; b++)
                for (int c = b + 1; c <= 50; c++)
                    for (int d = c + 1; d <= 51; d++)
                        for (int e = d + 1; e <= 52; e++) {
                            cardonTABLE[1] = 200 + a;
                            cardonTABLE[2] = 200 + b;
                            cardonTABLE[3] = 200 + c;
                            cardonTABLE[4] = 200 + d;
                            cardonTABLE[5] = 200 + e;
                            bet = 1;
                            credits = 0;
                            TestBoard();
                            int k = showtextID >= 0 && showtextID <= 12 ? classOf[showtextID] : -1;
                            if (k < 0 || creditwon != pays[k]) {
                                badPay++;
                                continue;
                            }
                            roundCount[k]++;
                            hands++;
                        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rates.push_back(hands / seconds);
        for (int k = 0; k < 10; k++)
            count[k] = roundCount[k];
    }

    printf("TestBoard over all %ld five-card hands: %.1f million hands/s (median of %d rounds)\n", hands,
           Median(rates) / 1e6, rounds);
    printf("  %-26s %9s %9s   %s\n", "class", "counted", "expected", "usual rules");
    bool all = true;
    for (int k = 0; k < 10; k++) {
        printf("  %-26s %9ld %9ld %s %s\n", classes[k].name, count[k], classes[k].expected,
               count[k] == classes[k].expected ? "ok" : "DIFFERS", classes[k].usual);
        all = all && count[k] == classes[k].expected;
    }
    printf("  %s; %ld hands paid other than their class\n", all ? "every count as expected" : "COUNTS DIFFER", badPay);
    return 0;
}
