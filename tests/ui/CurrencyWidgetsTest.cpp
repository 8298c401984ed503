// The coin and gem bars and the flying-currency effect: nothing shown before the saved data has
// loaded, then the stored count and every announced change; during a flight the bar keeps the
// old count and shows the new one when the last icon lands.
#include <gtest/gtest.h>

#include <ostream>

#include "WidgetsFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "ui/CurrencyGetEffectControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// The store calls are kept as function pointers so that one test body serves both coins and gems;
// lambdas without captures convert to them. Change sets a count and announces it, AddQuietly adds
// to the count in silence, and Announce makes the bars read it.
struct BarCase {
    const char* Kind;
    const char* Key;  // the saved count
    void (*Change)(DynamicDataManagerZuro&, int);
    void (*AddQuietly)(DynamicDataManagerZuro&, int);
    void (*Announce)(DynamicDataManagerZuro&);
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.Kind; }

class Bar : public WidgetsFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bar, ShowsNothingBeforeTheDataThenTheStoredCountAndEachAnnouncedChange) {
    const BarCase& c = GetParam();
    // The saved count must be in place before LoadStore, which is what reads it.
    Saved().SetInt(c.Key, 1234);
    // The raw string is split around the kind, so the same template is built with either a CoinBar
    // or a GemBar component.
    GameObject* root = Build(std::string(R"({"root": {"name": "Bar", "components": [{"type": ")") + c.Kind +
                             R"("}], "children": [{"name": "Value", "type": "Text", "text": "888"}]}})");
    auto* label = At<UIText>(root, "Value");
    ASSERT_NE(label, nullptr);
    // Ten steps pass with no data loaded, and in that time the bar must have blanked the
    // template's 888 rather than show a false count.
    Step(10);
    EXPECT_EQ(label->Text, "");  // not the template's sample text either
    LoadStore();
    EXPECT_EQ(label->Text, "1234");
    c.Change(*store, 1500);
    EXPECT_EQ(label->Text, "1500");
    c.AddQuietly(*store, 100);  // added, not announced yet
    EXPECT_EQ(label->Text, "1500");
    c.Announce(*store);
    // 1500 was set and 100 added in silence, so the announcement brings up the sum, 1600.
    EXPECT_EQ(label->Text, "1600");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Bar,
    ::testing::Values(BarCase{"CoinBar", "NumCoin", [](DynamicDataManagerZuro& s, int v) { s.SetNumCoin(v); },
                              [](DynamicDataManagerZuro& s, int v) { s.UpdateCoinNum(v); },
                              [](DynamicDataManagerZuro& s) { s.UpdateCoinText(); }},
                      BarCase{"GemBar", "NumGem", [](DynamicDataManagerZuro& s, int v) { s.SetNumGem(v); },
                              [](DynamicDataManagerZuro& s, int v) { s.UpdateGemNum(v); },
                              [](DynamicDataManagerZuro& s) { s.UpdateGemText(); }}),
    [](const auto& info) { return std::string(info.param.Kind); });

// The bar misses the moment of loading because it is inactive. Showing it again must start the
// wait anew, which finds the data present and shows 70 within one step.
TEST_F(WidgetsFixture, ABarHiddenBeforeTheDataLoadedFollowsTheStoreOnceShownAgain) {
    Saved().SetInt("NumCoin", 70);
    GameObject* root = Build(R"({"root": {"name": "Bar", "components": [{"type": "CoinBar"}],
                                 "children": [{"name": "Value", "type": "Text"}]}})");
    root->SetActive(false);  // stops its wait
    LoadStore();
    root->SetActive(true);
    Step();
    EXPECT_EQ(At<UIText>(root, "Value")->Text, "70");
}

// A coin bar at the top, a claim button at the bottom and five coins flying between them.
const char* const Flight = R"({"root": {"name": "Win", "anchor": "stretch", "children": [
    {"name": "CoinBar", "anchor": "top", "pos": [0, -60], "size": [240, 72],
     "components": [{"type": "CoinBar"}], "children": [{"name": "Value", "type": "Text"}]},
    {"name": "Claim", "type": "Button", "anchor": "bottom", "pos": [0, 200], "size": [300, 110]},
    {"name": "Fly", "anchor": "stretch",
     "components": [{"type": "CurrencyGetEffect", "currency": "Coin", "start": "/Claim", "end": "/CoinBar",
                     "icons": 5}]}]}})";

TEST_F(WidgetsFixture, TheCounterKeepsTheOldCountDuringTheFlightAndShowsTheNewOneWhenTheLastIconLands) {
    Saved().SetInt("NumCoin", 300);
    GameObject* root = Build(Flight);
    LoadStore();
    auto* label = At<UIText>(root, "CoinBar/Value");
    auto* effect = At<CurrencyGetEffectControllerKesto>(root, "Fly");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->currencyIcon.size(), 5u);
    EXPECT_FLOAT_EQ(effect->Duration(), 1.0f);  // 4 x 0.15 + 0.4

    LogCapture log;
    // The coins are added without an announcement before the flight starts, so the store already
    // holds 400 while the label still reads 300. The effect makes the announcement itself at the
    // end.
    store->UpdateCoinNum(100);
    int completions = 0;
    double landedAt = -1;
    // Times are measured from just before PlayEffect, so landedAt can be compared directly with
    // Duration().
    const double start = world->GetTime().TimeD();
    effect->PlayEffect([&] {
        ++completions;
        landedAt = world->GetTime().TimeD() - start;
    });
    Seconds(0.5);
    EXPECT_EQ(label->Text, "300");
    // The first icon has landed at 0.4 s; it is back at its full size.
    EXPECT_FLOAT_EQ(effect->currencyIcon[0]->GetTransform().LocalScale().x, 1.f);
    // This reaches 0.95 s. The fourth icon left at 0.45 s and was done at 0.85 s, so four of the
    // five are in and the count must still be the old one.
    Seconds(0.45);
    EXPECT_EQ(label->Text, "300");
    EXPECT_EQ(completions, 0);
    // At 1.05 s the last icon, which left at 0.6 s, is done as well. Only now do the new count and
    // the completion arrive.
    Seconds(0.1);
    EXPECT_EQ(label->Text, "400");
    EXPECT_EQ(completions, 1);
    // Frames quantise the moment, so one and a half frames at 60 per second are allowed either
    // way.
    EXPECT_NEAR(landedAt, 1.0, 1.5 / 60);
    EXPECT_EQ(Playing(CurrencyGetEffectControllerKesto::LandSfx), 5);
    int said = 0;
    // The comparison yields 0 or 1, so the sum counts the matching lines, one for each icon that
    // landed.
    for (const LogLine& line : log.Lines()) said += line.Text == "PlaySFX";
    EXPECT_EQ(said, 5);
    for (const auto& icon : effect->currencyIcon) EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
}

TEST_F(WidgetsFixture, TheIconsFlyFromTheStartToTheEnd) {
    GameObject* root = Build(Flight);
    LoadStore();
    auto* effect = At<CurrencyGetEffectControllerKesto>(root, "Fly");
    // Both ends are taken as world centres because the icons sit under a different parent than the
    // button and the bar.
    const Vector2 from = At<RectTransform>(root, "Claim")->WorldRect().Center();
    const Vector2 to = At<RectTransform>(root, "CoinBar")->WorldRect().Center();
    effect->PlayEffect();
    RectTransform* last = effect->currencyIcon.back().Get();
    Seconds(0.5);
    EXPECT_LT(glm::distance(last->WorldPosition(), from), 0.5f);  // waits at the start for its turn
    Seconds(0.25);                                                // it left at 0.6 s: half way
    EXPECT_LT(glm::distance(last->WorldPosition(), (from + to) * 0.5f), 2.f);
    Seconds(0.2);
    // This is 0.95 s after the start, shortly before the effect completes at 1.0 s: the icon
    // reaches the bar a little before its turn is over.
    EXPECT_LT(glm::distance(last->WorldPosition(), to), 0.5f);
}

TEST_F(WidgetsFixture, PlayingAgainStopsTheRunningEffectWhoseCompletionNeverRuns) {
    GameObject* root = Build(Flight);
    LoadStore();
    auto* effect = At<CurrencyGetEffectControllerKesto>(root, "Fly");
    int first = 0, second = 0;
    effect->PlayEffect([&] { ++first; });
    Seconds(0.5);
    // The first effect needs 1.0 s and is cut off half way. The 1.5 s wait covers the time when it
    // would have ended as well as the full run of the second, so a completion left running would
    // be counted.
    effect->PlayEffect([&] { ++second; });
    Seconds(1.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
