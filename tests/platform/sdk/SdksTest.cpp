#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../automation/ScriptHarness.h"
#include "SdkTestSupport.h"
#include "TempDir.h"
#include "platform/automation/StateTree.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalStoreReview.h"
#include "platform/sdk/LocalUrlOpener.h"
#include "platform/sdk/PersistedNotifications.h"
#include "platform/sdk/Sdks.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Instant options with files in dataDir, so one frame is enough for each async call.
SdksOptions InstantIn(const std::filesystem::path& dataDir) {
    SdksOptions o = SdksOptions::Instant();
    o.DataDir = dataDir;
    return o;
}

TEST(Sdks, StandInsWriteIntoTheDataFolderAndReadTheServerFromIt) {
    TempDir dir;
    dir.Write("remote_config.json", R"({"countdown": 45})");
    World world;
    Sdks& sdks = world.Service<Sdks>();
    sdks.Start(InstantIn(dir.Path()));

    sdks.Analytics().LogEvent("e");
    sdks.Attribution().TrackEvent("tok");
    // 60,000 ms is a minute, so the entry is still pending after the two frames stepped here.
    sdks.Notifications().Show(1, 60'000, "T", "M", false);
    sdks.RemoteConfig().FetchAsync(0, nullptr);
    StepFrames(world, 1);
    // Needs the frame stepped after the fetch, since activation takes over an answer that has
    // already arrived.
    sdks.RemoteConfig().ActivateAsync(nullptr);
    StepFrames(world, 1);
    // Comes before the files are read, so that what is still queued has been written.
    sdks.Flush();

    EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines(dir / "attribution.jsonl").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "notifications.json"));
    EXPECT_EQ(sdks.RemoteConfig().GetValue("countdown").AsInt64(), 45);
}

TEST(Sdks, TheRemoteConfigFileOptionAndTheBrokenSwitchReachTheStandIns) {
    TempDir dir;
    dir.Write("elsewhere.json", R"({"countdown": 12})");
    World world;
    Sdks& sdks = world.Service<Sdks>();
    SdksOptions o = InstantIn(dir.Path());
    // The folder holds no remote_config.json, so success shows that this path was used.
    o.RemoteConfigFile = dir / "elsewhere.json";
    sdks.Start(o);
    sdks.RemoteConfig().FetchAsync(0, nullptr);
    StepFrames(world, 1);
    EXPECT_EQ(sdks.RemoteConfig().LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_TRUE(sdks.Analytics().IsAvailable());

    o.RemoteConfigBroken = true;
    // A second Start applies the new options. The switch is named for remote configuration, but
    // analytics becomes unavailable with it.
    sdks.Start(o);
    std::optional<SdkDependencyStatus> answer;
    sdks.RemoteConfig().CheckDependenciesAsync([&](SdkDependencyStatus s) { answer = s; });
    StepFrames(world, 1);
    EXPECT_EQ(answer, SdkDependencyStatus::Unavailable);
    EXPECT_FALSE(sdks.Analytics().IsAvailable());
}

TEST(Sdks, HeadlessRunsRecordUrlsAndWindowRunsUseTheLauncher) {
    World world;
    Sdks& sdks = world.Service<Sdks>();
    sdks.Start(SdksOptions::Instant());
    EXPECT_TRUE(sdks.Urls().Open("https://example.com"));
    ASSERT_NE(sdks.LocalUrls(), nullptr);
    EXPECT_EQ(sdks.LocalUrls()->Requests().size(), 1u);
    EXPECT_EQ(sdks.LocalAds()->Options().Display, AdDisplayMode::Simulated);

    std::vector<std::string> launched;
    SdksOptions window = SdksOptions::Instant();
    window.Headless = false;
    window.StorePageUrl = "https://store.example.com/apps/hideout";
    // Takes the place of starting a program: it records the arguments and reports success.
    window.Launcher = [&](const std::vector<std::string>& argv, std::string&) {
        launched = argv;
        return true;
    };
    sdks.Start(window);
    sdks.Review().OpenStorePage();
    EXPECT_EQ(launched, (std::vector<std::string>{"xdg-open", "https://store.example.com/apps/hideout"}));
    EXPECT_EQ(sdks.LocalAds()->Options().Display, AdDisplayMode::Interactive);
}

TEST(Sdks, TheShippedSettingsGiveKeysIdsAndAStorePage) {
    World world;
    Sdks& sdks = world.Service<Sdks>();
    LogCapture log;
    sdks.Start({});
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(sdks.AdConfig().SdkKey.empty());
    EXPECT_FALSE(sdks.AdConfig().UnitId(AdFormat::Rewarded).empty());
    // rfind with position 0 matches only at the start, so a result of 0 means the address begins
    // with https.
    EXPECT_EQ(sdks.LocalReview()->StorePageUrl().rfind("https://", 0), 0u);
}

TEST(Sdks, AutomationForcesTheNextAdAndTheStateTreeShowsIt) {
    ScriptHarness h;
    Sdks& sdks = h.World.Service<Sdks>();
    sdks.Start(SdksOptions::Instant());
    AutomationHooks hooks;
    sdks.ConnectAutomation(hooks);
    // Both orders outlast the script: nofill is used up by the first load below, close by the
    // show.
    const int code = h.Run(
        "ad next close\n"
        "expect sdk.ads.nextOutcome == close\n"
        "ad next nofill\n"
        "expect sdk.ads.noFillNext == true\n"
        "expect sdk.remoteConfig.lastFetchStatus == no_fetch_yet\n",
        hooks);
    EXPECT_EQ(code, 0) << h.Output();

    // The forced close reaches a rewarded ad: hidden without the reward.
    AdNetwork& ads = sdks.Ads();
    int rewards = 0, hidden = 0, failures = 0;
    ads.RewardReceived.Add([&](const AdInfo&, const AdReward&) { ++rewards; });
    ads.Hidden.Add([&](const AdInfo&) { ++hidden; });
    ads.LoadFailed.Add([&](const AdInfo&, const AdError&) { ++failures; });
    ads.Initialize(sdks.AdConfig().SdkKey);
    StepFrames(h.World, 1);
    // The first round fails on the forced nofill and the second loads the ad, so two rounds give
    // exactly one failure.
    for (int i = 0; i < 2 && !ads.IsReady(AdFormat::Rewarded); ++i) {
        ads.Load(AdFormat::Rewarded, sdks.AdConfig().UnitId(AdFormat::Rewarded));
        StepFrames(h.World, 1);
    }
    EXPECT_EQ(failures, 1) << "nofill";
    ads.Show(AdFormat::Rewarded, "lucky_spin");
    StepSeconds(h.World, 1.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0);
}

TEST(Sdks, TheStateTreeHasEveryStandInAndNullForAReplacement) {
    World world;
    Sdks& sdks = world.Service<Sdks>();
    sdks.Start(SdksOptions::Instant());
    const auto before = *world.Service<StateTree>().Build(Sdks::StateName);
    std::vector<std::string> keys;
    for (auto it = before.begin(); it != before.end(); ++it) keys.push_back(it.key());
    // The keys are not in alphabetical order, so the tree must keep the order of insertion for
    // this comparison to hold.
    EXPECT_EQ(keys, (std::vector<std::string>{"ads", "analytics", "attribution", "social", "remoteConfig",
                                              "notifications", "urls", "store"}));

    class NoUrls : public UrlOpener {
    public:
        bool Open(const std::string&) override { return false; }
    };
    sdks.SetUrls(std::make_unique<NoUrls>());
    EXPECT_EQ(sdks.LocalUrls(), nullptr);
    EXPECT_TRUE(world.Service<StateTree>().Build(Sdks::StateName)->at("urls").is_null());
    sdks.Review().OpenStorePage();  // the store review now goes through the replacement
    EXPECT_NE(sdks.LocalReview(), nullptr);
}

TEST(Sdks, UseBeforeStartIsAnErrorAndStartsInMemoryStandIns) {
    World world;
    LogCapture log;
    Sdks& sdks = world.Service<Sdks>();
    sdks.Analytics().LogEvent("early");
    EXPECT_TRUE(sdks.IsStarted());
    EXPECT_TRUE(log.ContainsError("before Sdks::Start"));
    EXPECT_EQ(sdks.LocalAnalytics()->Recent().size(), 1u);
}

}  // namespace
