// The player's consent to personalised ads and analytics: until the answer events wait unsent
// and ads are not personalised; a no sends nothing but the answer itself, a yes lets everything go.
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "data/PlayerSettings.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Starts a game with a chosen consent answer, logs events, changes the answer, and reads back the
// analytics file to see what was let out. Events logged before an answer are held by
// LogEventManager: a yes sends them, a no drops them for good. The same answer decides whether the
// ad network may personalise. Start must run first in each test, since Written and Settings both
// use the game it makes.
class Consent : public ::testing::Test {
protected:
    std::vector<std::string> Written() {
        // Flushed first, so that events already let through are in the file when it is read. If no
        // file was ever written the stream fails to open and the result is simply empty.
        game->Sdk().Flush();
        std::vector<std::string> names;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            // An event with a `state` parameter gets it after its name, as in "zuro_set_consent
            // on", so one string tells a yes from a no.
            names.push_back(j["name"].get<std::string>() + (j.contains("params") && j["params"].contains("state")
                                                                ? " " + j["params"]["state"].get<std::string>()
                                                                : ""));
        }
        return names;
    }
    void Start(ConsentAnswer answer) {
        GameOptions o;
        o.Consent = answer;
        game = std::make_unique<ServicesGame>(dir.Path(), o);
    }
    PlayerSettings& Settings() { return game->world->Service<PlayerSettings>(); }
    TempDir dir;
    std::unique_ptr<ServicesGame> game;
};

TEST_F(Consent, UnansweredEventsWaitAndAYesSendsThemInOrder) {
    Start(ConsentAnswer::Unanswered);
    LogEventManager::Ins->LogAnalyticsEvent("Zuro_Unlock_Skin");
    ASSERT_TRUE(game->UntilFetched());
    game->Seconds(1);
    EXPECT_TRUE(Written().empty()) << "nothing leaves before the answer";
    EXPECT_EQ(LogEventManager::Ins->PendingCount(), 1u);
    EXPECT_FALSE(game->Net().PersonalisedAds());

    Settings().SetConsent(true);
    game->Frames(1);
    // The waiting event goes out ahead of the answer that released it, and names are written in
    // lower case.
    EXPECT_EQ(Written(), (std::vector<std::string>{"zuro_unlock_skin", "zuro_set_consent on"}));
    EXPECT_TRUE(game->Net().PersonalisedAds());
}

TEST_F(Consent, ANoWritesOnlyTheAnswerAndAsksForAdsWithoutPersonalData) {
    Start(ConsentAnswer::Unanswered);
    LogEventManager::Ins->LogAnalyticsEvent("Zuro_Unlock_Skin");  // waits for the answer
    Settings().SetConsent(false);
    LogEventManager::Ins->LogAnalyticsEvent("Zuro_Equip_Skin");
    // Logged through the hub and not through LogEventManager, to show that this path is held back
    // as well.
    game->world->Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Zuro_Unlock_Box", {{"box_name", "Gift_Box"}});
    ASSERT_TRUE(game->Until([&] { return game->Ads().IsRewardVideoAvailable(); }));
    game->Ads().ShowRewardedVideo("lucky_spin", [](bool) {});  // its events, its revenue
    ASSERT_TRUE(game->UntilFetched());
    game->Seconds(3);
    // Three seconds after the video was asked for, the answer is still the only event in the file.
    EXPECT_EQ(Written(), (std::vector<std::string>{"zuro_set_consent off"}));
    EXPECT_GE(LogEventManager::Ins->WithheldCount(), 5u) << "three events, the video request and its impression";
    EXPECT_FALSE(game->Net().PersonalisedAds());
    game->Sdk().Flush();
    std::ifstream attribution(dir / "attribution.jsonl");
    std::string line;
    // getline fails for a missing file as well as for an empty one, and either is a pass here.
    EXPECT_FALSE(std::getline(attribution, line)) << "no revenue or first-open record: " << line;

    // Changing the mind later: from then on events go out, and ads may be personalised.
    Settings().SetConsent(true);
    LogEventManager::Ins->LogAnalyticsEvent("Zuro_Equip_Box");
    game->Frames(2);
    // The events withheld during the no are still absent: the later yes works only from its own
    // moment on.
    EXPECT_EQ(Written(), (std::vector<std::string>{"zuro_set_consent off", "zuro_set_consent on", "zuro_equip_box"}));
    EXPECT_TRUE(game->Net().PersonalisedAds());
}

}  // namespace
