// Another game chosen with the keys in the real game: its name on the felt, its hint, its pay table. The cards are
// read off the window by their pictures, and the game's own rules (linked here) say what the hint holds and pays.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <vector>

#include "advisor/solver.h"
#include "base/settings.h"
#include "desktop.h"
#include "rules/evaluate.h"
#include "rules/games.h"
#include "rules/table.h"

using namespace desktop;

namespace {

// A card face as the coarse colours of its inside: 8 x 12 cells of 10 x 10 pixels from (10, 15) of the picture,
// which a laid card's slight tilt leaves nearly as they are.
constexpr int CELLS_X = 8, CELLS_Y = 12, CELL = 10, INSIDE_X = 10, INSIDE_Y = 15;
using Look = std::vector<double>;

struct Faces {
    Look of[53];  // by deck id
    bool loaded = true;
    Faces()
    {
        static const char* const suits[5] = { nullptr, "caro", "coeur", "pic", "trefle" };
        for (int id = 1; id <= 52; id++) {
            std::string path = std::string(SOURCE_DIR) + "/data/cards/" + suits[(id - 1) / 13 + 1] + "/"
                + std::to_string((id - 1) % 13 + 1) + ".png";
            SDL_Surface* s = IMG_Load(path.c_str());
            if (!s) {
                loaded = false;
                continue;
            }
            SDL_LockSurface(s);
            of[id] = Cells([&](int x, int y, Uint8* rgb) {
                Uint32 pixel = 0;
                memcpy(&pixel, (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel,
                       s->format->BytesPerPixel);
                SDL_GetRGB(pixel, s->format, &rgb[0], &rgb[1], &rgb[2]);
            });
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
        }
    }
    template <class F> static Look Cells(F pixel)
    {
        Look look(CELLS_X * CELLS_Y * 3, 0);
        for (int y = 0; y < CELLS_Y * CELL; y++)
            for (int x = 0; x < CELLS_X * CELL; x++) {
                Uint8 rgb[3];
                pixel(INSIDE_X + x, INSIDE_Y + y, rgb);
                for (int c = 0; c < 3; c++)
                    look[((y / CELL) * CELLS_X + x / CELL) * 3 + c] += rgb[c] / double(CELL * CELL);
            }
        return look;
    }
    // The deck id whose picture is nearest what the window shows at place i (its top left about (x - 50, 130)).
    int At(const Shot& s, int i) const
    {
        double best = 1e18;
        int id = 0;
        for (int dy = -4; dy <= 4; dy += 2)
            for (int dx = -4; dx <= 4; dx += 2) {
                Look look = Cells([&](int x, int y, Uint8* rgb) {
                    memcpy(rgb, s.At(PlaceX[i] - 50 + dx + x, 130 + dy + y), 3);
                });
                for (int d = 1; d <= 52; d++) {
                    double sum = 0;
                    for (size_t k = 0; k < look.size(); k++)
                        sum += (look[k] - of[d][k]) * (look[k] - of[d][k]);
                    if (sum < best)
                        best = sum, id = d;
                }
            }
        return id;
    }
};

// A key as xdotool names it, typed into the focused window: pressed and let go.
void Type(Window w, const std::string& keys)
{
    Raise(w);
    std::vector<std::string> args = { "key", "--delay", "120" };
    for (size_t at = 0; at < keys.size();) {
        size_t end = keys.find(' ', at);
        args.push_back(keys.substr(at, end - at));
        at = end == std::string::npos ? keys.size() : end + 1;
    }
    Xdotool(args);
    Sleep(0.3);
}

bool Holding(const Shot& s) { return AllFaces(s) && Lit(s, DealDraw); }
bool Result(const Shot& s) { return AllFaces(s) && Lit(s, NextHand); }
bool Staking(const Shot& s) { return TableScreen(s) && NoCards(s) && Lit(s, BetOne); }
// The felt's label, where the game's name is printed.
double LabelDiff(const Shot& a, const Shot& b) { return Diff(a, b, 170, 308, 470, 342); }
int HeldMask(const Shot& s)
{
    int mask = 0;
    for (int i = 1; i <= 5; i++)
        mask |= HeldAt(s, i) << (i - 1);
    return mask;
}

}  // namespace

TEST(E2EGames, DeucesWildChosenByKeyHintsItsHoldsAndPaysByItsTable)
{
    const Faces faces;
    ASSERT_TRUE(faces.loaded) << "the card pictures under data/cards";
    NewGameTable();  // the rank and suit tables the rules read
    Game g = Start(GAME_BINARY, ".");
    Window w = FindWindow();
    ASSERT_NE(w, 0u) << g.Stderr();
    Shot info;
    ASSERT_TRUE(WaitFor(w, InfoScreen, 20, &info)) << g.Stderr();

    // On the info screen Left steps back from this machine's game to the last one, Deuces Wild: its own picture.
    Type(w, "Left");
    Shot deucesInfo;
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return InfoScreen(s) && Diff(s, info, 20, 70, 620, 442) > 3; }, 5,
                        &deucesInfo))
        << "the info picture of the game chosen";
    Type(w, "x");
    Shot deuces;
    ASSERT_TRUE(WaitFor(w, Staking, 5, &deuces)) << "any other key goes to the table";

    // G at the table between hands: once round the five games and back to Deuces Wild; this machine's label
    // comes back exactly as the background holds it.
    Type(w, "g");
    Shot own;
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return Staking(s) && LabelDiff(s, deuces) > 3; }, 5, &own));
    Type(w, "g g g g");
    ASSERT_TRUE(WaitFor(w, [&](const Shot& s) { return Staking(s) && LabelDiff(s, deuces) < 0.5; }, 5))
        << "four more steps: Deuces Wild again";

    // Once something is staked the game stays.
    Type(w, "b g");
    Sleep(0.5);
    Shot staked = Grab(w);
    EXPECT_TRUE(ChipAt(staked, 1));
    EXPECT_LT(LabelDiff(staked, deuces), 0.5) << "G with a stake placed changes nothing";
    Type(w, "b b b b");  // a stake of 5 deals by itself

    int hands = 0, deuceHands = 0, tablesDiffer = 0;
    while (hands < 15 && !(hands >= 3 && deuceHands >= 1 && tablesDiffer >= 1)) {
        Shot dealt;
        ASSERT_TRUE(WaitFor(w, Holding, 10, &dealt)) << "hand " << hands;
        int ids[5], deuces = 0;
        for (int i = 1; i <= 5; i++) {
            ids[i - 1] = faces.At(dealt, i);
            deuces |= (cardKIND[ids[i - 1]] == 2) << (i - 1);
        }
        settings.game = GAME_DEUCES_FULL;
        int best = BestHoldAt(ids, MAX_BET);
        SCOPED_TRACE(::testing::Message() << "hand " << hands << ": " << ids[0] << " " << ids[1] << " " << ids[2]
                                          << " " << ids[3] << " " << ids[4] << ", best hold " << best);
        EXPECT_EQ(best & deuces, deuces) << "Deuces Wild's best hold keeps every deuce";
        deuceHands += deuces != 0;

        Type(w, "h");
        Shot hinted;
        EXPECT_TRUE(WaitFor(w, [&](const Shot& s) { return Holding(s) && HeldMask(s) == best; }, 20, &hinted))
            << "the hint holds " << best << ", the window shows " << HeldMask(hinted);

        Type(w, "space");
        Shot result;
        ASSERT_TRUE(WaitFor(w, Result, 10, &result));
        Sleep(0.3);
        result = Grab(w);
        int final[5];
        for (int i = 1; i <= 5; i++)
            final[i - 1] = faces.At(result, i);
        int pays = GamePay(GAME_DEUCES_FULL, ClassifyGame(final, GAME_DEUCES_FULL), MAX_BET);
        int ownPays = GamePay(GAME_MARVOLET, ClassifyGame(final, GAME_MARVOLET), MAX_BET);
        EXPECT_EQ(WonLine(result), pays > 0) << "paid by Deuces Wild's table: " << pays << " for " << final[0] << " "
                                             << final[1] << " " << final[2] << " " << final[3] << " " << final[4];
        tablesDiffer += (pays > 0) != (ownPays > 0);
        hands++;
        // The next hand at the same stake, dealt: its cards leave and fall anew before they can be read.
        Type(w, "space");
        ASSERT_TRUE(WaitFor(w, [](const Shot& s) { return !AllFaces(s); }, 10)) << "the next deal begins";
    }
    settings.game = GAME_MARVOLET;
    EXPECT_GE(tablesDiffer, 1) << "a hand the two tables pay differently, in " << hands << " hands";
    EXPECT_GE(deuceHands, 1);

    Close(w);
    EXPECT_EQ(Wait(g), 0) << g.Stderr();
    EXPECT_EQ(SanitizerReport(g.Stderr()), "");
}
