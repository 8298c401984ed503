// Every ShowRewardedVideo and ShowFull call gets exactly one answer, whatever the network does:
// completes, closes early, fails to display, has nothing to show, or is not there at all; also
// when a newer call replaces one still waiting, and when the close comes before the reward.
#include <gtest/gtest.h>

#include "ServicesFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

struct Answers {
    std::vector<std::pair<int64_t, bool>> Got;  // frame, answer
};

class AdAnswersTest : public ::testing::Test {
protected:
    static bool Loaded(AdFormat f) {
        return AdManager::Ins && AdManager::Ins->IsAdsInited &&
               AdManager::Ins->GetWorld().Service<Sdks>().Ads().IsReady(f);
    }
    TempDir dir;
    LogCapture log;
};

TEST_F(AdAnswersTest, ARewardedVideoAnswersOnceOnEveryPath) {
    struct Case {
        const char* Name;
        std::optional<AdOutcome> Outcome;  // forced on the stand-in network
        bool NoFill;                       // every load fails
        bool NoKey;
        bool Expected;
        bool AtOnce;  // answered inside the call
    };
    const Case cases[] = {
        {"complete", AdOutcome::Complete, false, false, true, false},
        {"click, then complete", AdOutcome::Click, false, false, true, false},
        {"closed early", AdOutcome::Close, false, false, false, false},
        {"display failed", AdOutcome::Fail, false, false, false, false},
        {"no fill", std::nullopt, true, false, false, true},
        {"no SDK key", std::nullopt, false, true, false, true},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        GameOptions o;
        if (c.NoKey) o.Sdk.Ads->SdkKey.clear();
        if (c.NoFill) o.Sdk.Ads->LocalNetwork.FillRate = 0;
        ServicesGame g(fresh.Path(), o);
        g.Seconds(1);  // the network is up and, unless told otherwise, a video is loaded
        EXPECT_EQ(Loaded(AdFormat::Rewarded), c.Outcome.has_value()) << c.Name;
        if (c.Outcome) g.Net().ForceNextOutcome(*c.Outcome);
        int64_t rewardFrame = -1;
        g.Net().RewardReceived.Add([&](const AdInfo&, const AdReward&) { rewardFrame = g.Frame(); });
        Answers a;
        g.Ads().ShowRewardedVideo("unlock_skin", [&](bool r) { a.Got.emplace_back(g.Frame(), r); });
        if (c.AtOnce) {
            ASSERT_EQ(a.Got.size(), 1u) << c.Name;
            EXPECT_EQ(a.Got[0].first, g.Frame()) << c.Name;
        }
        g.Seconds(5);
        ASSERT_EQ(a.Got.size(), 1u) << c.Name;
        EXPECT_EQ(a.Got[0].second, c.Expected) << c.Name;
        if (c.Expected) EXPECT_EQ(a.Got[0].first, rewardFrame + 1) << c.Name;  // one frame after the reward
        EXPECT_FALSE(g.Ads().OnCompleteMethod.Pending()) << c.Name;
    }
}

TEST_F(AdAnswersTest, AVideoClosedBeforeItsRewardAnswersFalse) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    g.Fake->Fill(AdFormat::Rewarded);
    Answers a;
    g.Ads().ShowRewardedVideo("lose_ads", [&](bool r) { a.Got.emplace_back(g.Frame(), r); });
    const AdInfo info = g.Fake->Info(AdFormat::Rewarded, "lose_ads");
    g.Fake->Hidden.Raise(info);
    g.Fake->RewardReceived.Raise(info, AdReward{});  // the reward's own answer finds nothing pending
    g.Frames(3);
    ASSERT_EQ(a.Got.size(), 1u);
    EXPECT_FALSE(a.Got[0].second);
    EXPECT_EQ(g.Ads().NumRewardShowed(), 1);  // the network did grant it: the milestone counts it
}

TEST_F(AdAnswersTest, AVideoThatFailsToDisplayAndIsNeverClosedAnswersFalse) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    g.Fake->Fill(AdFormat::Rewarded);
    Answers a;
    g.Ads().ShowRewardedVideo("daily_video", [&](bool r) { a.Got.emplace_back(g.Frame(), r); });
    const int64_t failedAt = g.Frame();
    g.Fake->DisplayFailed.Raise(g.Fake->Info(AdFormat::Rewarded), AdError{AdErrorCode::DisplayFailed, "broken"});
    g.Frames(3);
    ASSERT_EQ(a.Got.size(), 1u);
    EXPECT_EQ(a.Got[0], std::make_pair(failedAt + 1, false));
    // A late close from the network changes nothing.
    g.Fake->Hidden.Raise(g.Fake->Info(AdFormat::Rewarded));
    g.Frames(3);
    EXPECT_EQ(a.Got.size(), 1u);
}

TEST_F(AdAnswersTest, ANewCallAnswersTheOneItReplaces) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    std::vector<std::string> order;

    // Two interstitials refused in the same frame: each callback once, in call order.
    g.Ads().ShowFull("shop_back", [&] { order.push_back("first"); });
    g.Ads().ShowFull("spin_back", [&] { order.push_back("second"); });
    g.Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    // One on screen, another asked for meanwhile: the first is answered as if nothing was shown,
    // the second by its own decision; the close of the first ad answers nobody again.
    order.clear();
    g.Fake->Fill(AdFormat::Interstitial);
    g.Ads().ResetShowFullTime();
    g.Seconds(21);
    g.Ads().ShowFull("win_no_thanks", [&] { order.push_back("shown"); });
    ASSERT_EQ(g.Fake->Shows.size(), 1u);
    g.Ads().ShowFull("lose_no_thanks", [&] { order.push_back("refused"); });
    g.Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "refused"}));
    g.Fake->Hidden.Raise(g.Fake->Info(AdFormat::Interstitial, "win_no_thanks"));
    g.Frames(3);
    EXPECT_EQ(order.size(), 2u);

    // Videos: the replaced call gets false.
    std::vector<std::pair<std::string, bool>> videos;
    g.Fake->Fill(AdFormat::Rewarded);
    g.Ads().ShowRewardedVideo("win_ads", [&](bool r) { videos.emplace_back("first", r); });
    g.Ads().ShowRewardedVideo("lose_ads", [&](bool r) { videos.emplace_back("second", r); });
    g.Frames(2);
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(videos[0], std::make_pair(std::string("second"), false));  // nothing loaded: at once
    EXPECT_EQ(videos[1], std::make_pair(std::string("first"), false));   // a frame later
}

TEST_F(AdAnswersTest, AnAppOpenAdThatIsNotLoadedAnswersAtOnce) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    int closed = 0;
    g.Ads().ShowAppOpen("", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    g.Frames(3);
    EXPECT_EQ(closed, 1);
}

}  // namespace
