// Every hand and every draw of a hold, one by one: the plain enumeration the solver is checked and measured against.
#pragma once

#include <algorithm>
#include <utility>

// Calls f(ids) for each of the 2,598,960 five-card hands, deck ids rising.
template <class F> void ForEveryHand(F f)
{
    int ids[5];
    for (ids[0] = 1; ids[0] <= 48; ids[0]++)
        for (ids[1] = ids[0] + 1; ids[1] <= 49; ids[1]++)
            for (ids[2] = ids[1] + 1; ids[2] <= 50; ids[2]++)
                for (ids[3] = ids[2] + 1; ids[3] <= 51; ids[3]++)
                    for (ids[4] = ids[3] + 1; ids[4] <= 52; ids[4]++)
                        f(ids);
}

// Calls f(hand) for every draw from the 47 unseen cards to the cards of ids (deck ids 1..52 in place order) that
// the mask `hold` keeps (bit p-1 for place p); hand is the final five deck ids in rising order.
template <class F> void ForEveryDraw(const int ids[5], int hold, F f)
{
    int kept[5], unseen[47], n = 0, u = 0;
    for (int id = 1; id <= 52; id++) {
        int place = int(std::find(ids, ids + 5, id) - ids);
        if (place == 5)
            unseen[u++] = id;
        else if (hold & (1 << place))
            kept[n++] = id;
    }
    int k = 5 - n, pick[5];
    for (int i = 0; i < k; i++)
        pick[i] = i;
    for (;;) {
        int hand[5];
        std::copy(kept, kept + n, hand);
        for (int i = 0; i < k; i++)
            hand[n + i] = unseen[pick[i]];
        // Two rising runs merged into one.
        for (int i = n; i < 5 && i > 0; i++)
            for (int j = i; j > 0 && hand[j - 1] > hand[j]; j--)
                std::swap(hand[j - 1], hand[j]);
        f(hand);
        // The next k of the 47 in lexicographic order.
        int i = k - 1;
        while (i >= 0 && pick[i] == 47 - k + i)
            i--;
        if (i < 0)
            return;
        pick[i]++;
        for (int j = i + 1; j < k; j++)
            pick[j] = pick[j - 1] + 1;
    }
}
