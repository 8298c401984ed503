/*
 * Checks the two steps of the local remote configuration: a fetch reads the server file into a
 * waiting answer, and activation makes that answer count over the defaults. The fixture supplies a
 * temporary folder for the server file and a world whose stepped frames stand for time, so
 * callbacks arrive as a test steps. Options cuts the waits to zero except for the one-second
 * fetch, and FetchAndActivate drives the usual round. Tests also cover failed fetches, limits,
 * text conversion, the dependency check and throttling.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "SdkTestSupport.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalRemoteConfigSdk.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A server answer of `n` keys, "k0": 0, "k1": 1, ...
std::string Keys(size_t n) {
    std::string text = "{";
    // The separator goes before each key but the first: n = 2 gives {"k0": 0, "k1": 1}.
    for (size_t i = 0; i < n; ++i) text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    return text + "}";
}

class RemoteConfigTest : public ::testing::Test {
protected:
    LocalRemoteConfigOptions Options() const {
        LocalRemoteConfigOptions o;
        o.ServerFile = dir / "remote_config.json";
        // A zero wait still ends on the next frame, not inside the call. The fetch keeps 1 s so
        // that tests can look at the state while it is pending.
        o.CheckSeconds = o.DefaultsSeconds = o.ActivateSeconds = 0;
        o.FetchSeconds = 1.0;
        return o;
    }
    // Fetches, waits for it, activates if it succeeded; returns the status.
    RemoteFetchStatus FetchAndActivate(LocalRemoteConfigSdk& rc, double cacheExpiration = 0) {
        bool fetched = false;
        rc.FetchAsync(cacheExpiration, [&] { fetched = true; });
        StepSeconds(world, rc.Options().FetchSeconds + kStep);
        EXPECT_TRUE(fetched);
        if (rc.LastFetchStatus() == RemoteFetchStatus::Success) {
            rc.ActivateAsync(nullptr);
            StepFrames(world, 1);
        }
        return rc.LastFetchStatus();
    }

    TempDir dir;
    World world;
};

TEST_F(RemoteConfigTest, DefaultsAnswerUntilAFetchIsActivatedAndUnknownKeysAreStatic) {
    LocalRemoteConfigSdk rc(world, Options());
    bool taken = false;
    rc.SetDefaultsAsync({{"countdown", "30"}, {"ads", "O"}}, [&] { taken = true; });
    EXPECT_FALSE(taken);
    StepFrames(world, 1);
    EXPECT_TRUE(taken);
    EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 30);
    EXPECT_EQ(rc.GetValue("countdown").Source(), RemoteValueSource::Default);
    // An unknown key still gets an answer, so its source is what tells it apart from a known one.
    EXPECT_EQ(rc.GetValue("missing").Source(), RemoteValueSource::Static);
    EXPECT_EQ(rc.GetValue("missing").AsString(), "");
    EXPECT_EQ(rc.LastFetchStatus(), RemoteFetchStatus::NoFetchYet);
}

TEST_F(RemoteConfigTest, AFetchReadsTheServerFileAndItsValuesCountOnceActivated) {
    // In this raw string \r is a JSON escape, so the parsed text ends in a real carriage return,
    // and that character must survive.
    dir.Write("remote_config.json",
              R"({"countdown": 45, "ads": "{\"IsShowBanner\":true}\r", "tuning": {"a": [1, 2]}})");
    LocalRemoteConfigSdk rc(world, Options());
    rc.SetDefaultsAsync({{"countdown", "30"}, {"link", "https://example.com"}}, nullptr);
    StepFrames(world, 1);

    bool fetched = false;
    rc.FetchAsync(0, [&] { fetched = true; });
    EXPECT_EQ(rc.LastFetchStatus(), RemoteFetchStatus::Pending);
    StepFrames(world, 59);
    EXPECT_FALSE(fetched) << "the fetch takes 1 s";
    StepFrames(world, 1);
    EXPECT_TRUE(fetched);
    EXPECT_EQ(rc.LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 30) << "fetched, not active yet";

    std::optional<bool> activated;
    // An empty optional differs from both true and false, so the check also fails if the callback
    // does not run.
    rc.ActivateAsync([&](bool changed) { activated = changed; });
    StepFrames(world, 1);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 45);
    EXPECT_EQ(rc.GetValue("countdown").Source(), RemoteValueSource::Remote);
    EXPECT_EQ(rc.GetValue("ads").AsString(), "{\"IsShowBanner\":true}\r") << "text arrives as it is";
    // An object value is handed over as compact JSON text, without the spaces the file had.
    EXPECT_EQ(rc.GetValue("tuning").AsString(), R"({"a":[1,2]})");
    EXPECT_EQ(rc.GetValue("link").Source(), RemoteValueSource::Default);

    // `activated` still holds true from the first round, so false can only come from this second
    // callback.
    rc.ActivateAsync([&](bool changed) { activated = changed; });
    StepFrames(world, 1);
    EXPECT_EQ(activated, false) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, NoFileAnUnreadableFileOrANonObjectIsAFailedFetchAndTheValuesStay) {
    struct Case {
        const char* Name;
        std::optional<std::string> Content;  // none: no file
        bool Folder;                         // a folder where the file should be
        const char* Error;
    };
    // The depth case nests 120,000 arrays under one key, far past the limit of 64, and must end as
    // a failed fetch, not a crash. The key case has one more key than MaxKeys allows.
    const Case cases[] = {
        {"missing", std::nullopt, false, "the file does not exist"},
        {"folder", std::nullopt, true, "not a regular file"},
        {"not json", std::string("{\"countdown\": "), false, "line 1"},
        {"array", std::string("[1, 2]"), false, "not a JSON object"},
        {"text", std::string("\"countdown\""), false, "not a JSON object"},
        {"too deep", "{\"unread\": " + std::string(120000, '[') + std::string(120000, ']') + "}", false,
         "nested deeper than 64 levels"},
        {"too many keys", Keys(LocalRemoteConfigOptions::MaxKeys + 1), false,
         "10001 keys, more than the 10000 a configuration may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has a file name of its own, such as server-array.json, so it cannot read an
        // earlier case's file and the log check finds this case's line.
        const std::string file = std::string("server-") + c.Name + ".json";
        if (c.Content) dir.Write(file, *c.Content);
        if (c.Folder) std::filesystem::create_directories(dir / file);
        LocalRemoteConfigOptions o = Options();
        o.ServerFile = dir / file;
        LocalRemoteConfigSdk rc(world, o);
        rc.SetDefaultsAsync({{"countdown", "30"}}, nullptr);
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Failure);
        EXPECT_NE(rc.LastFetchError().find(c.Error), std::string::npos) << rc.LastFetchError();
        // A missing file is the offline case: an ordinary line. Anything else is an error line.
        if (c.Content || c.Folder)
            EXPECT_TRUE(log.ContainsError(file)) << "the error line names the file";
        else
            EXPECT_TRUE(log.Contains(file) && !log.ContainsError(file)) << "an ordinary line names the file";
        EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 30);
        EXPECT_EQ(rc.GetValue("countdown").Source(), RemoteValueSource::Default);
    }
}

TEST_F(RemoteConfigTest, AnAnswerOfTheMostKeysAllowedAndTextNotInUtf8AreTaken) {
    // Exactly the limit passes, k0 to k9999, where the case of 10,001 keys fails.
    dir.Write("remote_config.json", Keys(LocalRemoteConfigOptions::MaxKeys));
    LocalRemoteConfigSdk rc(world, Options());
    ASSERT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Success) << rc.LastFetchError();
    EXPECT_EQ(rc.GetValue("k9999").AsInt64(), 9999);
    EXPECT_EQ(rc.StateJson()["values"].size(), LocalRemoteConfigOptions::MaxKeys);

    dir.Write("remote_config.json", "{\"greeting\": \"caf\xE9\"}");  // Latin-1, not UTF-8
    LogCapture log;
    ASSERT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Success) << rc.LastFetchError();
    // EF BF BD is U+FFFD, the replacement character, in UTF-8; the single byte E9 turns into these
    // three.
    EXPECT_EQ(rc.GetValue("greeting").AsString(), "caf\xEF\xBF\xBD");
    EXPECT_TRUE(log.ContainsError("malformed UTF-8 sequence replaced"));
    // Defaults come from the store, which keeps any bytes: repaired as they are handed over.
    rc.SetDefaultsAsync({{"name", "Bob\xFF"}}, nullptr);
    // No frame has passed since the call, so defaults must be readable at once; only the callback
    // waits for a frame.
    EXPECT_EQ(rc.GetValue("name").AsString(), "Bob\xEF\xBF\xBD");
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheValuesOfAnEarlierSuccess) {
    dir.Write("remote_config.json", R"({"countdown": 45})");
    LocalRemoteConfigSdk rc(world, Options());
    ASSERT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Success);
    std::filesystem::remove(dir / "remote_config.json");
    // The failed fetch is not activated, so 45 from the first round remains the active value.
    EXPECT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Failure);
    EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 45);
}

TEST_F(RemoteConfigTest, ValuesConvertTheWayRemoteConfigurationSdksDo) {
    struct Case {
        std::string Text;
        bool Bool;
        int64_t Int;
        double Double;
    };
    const int64_t max = std::numeric_limits<int64_t>::max(), min = std::numeric_limits<int64_t>::min();
    // Numbers are read from the whole text with outer spaces ignored, so " 12 " is 12 but "12abc"
    // is 0. Integers drop the fraction towards zero (-2.9 gives -2) and stop at the int64 limits.
    // A number other than 1 is not true: 42 gives false.
    const Case cases[] = {
        {"true", true, 0, 0},
        {"TRUE", true, 0, 0},
        {" yes ", true, 0, 0},
        {"on", true, 0, 0},
        {"t", true, 0, 0},
        {"1", true, 1, 1},
        {"false", false, 0, 0},
        {"0", false, 0, 0},
        {"", false, 0, 0},
        {"maybe", false, 0, 0},
        {"42", false, 42, 42},
        {"-7", false, -7, -7},
        {"+3", false, 3, 3},
        {"2.9", false, 2, 2.9},
        {"-2.9", false, -2, -2.9},
        {"1e3", false, 1000, 1000},
        {" 12 ", false, 12, 12},
        {"12abc", false, 0, 0},
        {"+-3", false, 0, 0},
        {"nan", false, 0, 0},
        {"inf", false, 0, 0},
        {"9223372036854775807", false, max, 9223372036854775807.0},
        {"99999999999999999999", false, max, 1e20},
        {"-99999999999999999999", false, min, -1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.Text + "'");
        const RemoteConfigValue v(c.Text, RemoteValueSource::Remote);
        EXPECT_EQ(v.AsBool(), c.Bool);
        EXPECT_EQ(v.AsInt64(), c.Int);
        EXPECT_DOUBLE_EQ(v.AsDouble(), c.Double);
        // Converting does not change the text itself: " 12 " comes back with its spaces.
        EXPECT_EQ(v.AsString(), c.Text);
    }
}

TEST_F(RemoteConfigTest, ServerJsonValuesTravelAsText) {
    struct Case {
        const char* Json;
        const char* Text;
    };
    const Case cases[] = {
        {R"("O")", "O"},
        {"true", "true"},
        {"false", "false"},
        {"30", "30"},
        {"2.5", "2.5"},
        {"null", ""},
        {R"({"k": [1, "x"]})", R"({"k":[1,"x"]})"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The parse result is dereferenced directly, so a row added here must be valid JSON.
        EXPECT_EQ(RemoteConfigValue::TextFromJson(*ParseJson(c.Json, error)), c.Text) << c.Json;
    }
}

TEST_F(RemoteConfigTest, TheDependencyCheckAnswersAvailableUnlessBroken) {
    for (const bool broken : {false, true}) {
        dir.Write("remote_config.json", R"({"countdown": 45})");
        LocalRemoteConfigOptions o = Options();
        o.Broken = broken;
        LocalRemoteConfigSdk rc(world, o);
        std::optional<SdkDependencyStatus> answer;
        rc.CheckDependenciesAsync([&](SdkDependencyStatus s) { answer = s; });
        EXPECT_FALSE(answer);
        StepFrames(world, 1);
        EXPECT_EQ(answer, broken ? SdkDependencyStatus::Unavailable : SdkDependencyStatus::Available);
        // The server file is good in both rounds, so the failure comes from Broken alone.
        EXPECT_EQ(FetchAndActivate(rc), broken ? RemoteFetchStatus::Failure : RemoteFetchStatus::Success);
    }
}

TEST_F(RemoteConfigTest, TooManyFetchesAreThrottledAndTheCacheAnswersWithoutTheServer) {
    dir.Write("remote_config.json", R"({"countdown": 45})");
    LocalRemoteConfigOptions o = Options();
    // Two server fetches are allowed in 60 s. The first takes 45, the cached one does not count,
    // the second server fetch takes 50, and the next is throttled.
    o.FetchLimit = 2;
    o.FetchWindowSeconds = 60;
    LocalRemoteConfigSdk rc(world, o);
    ASSERT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Success);

    // Inside the cache expiry the server is not asked: the new file is not seen.
    dir.Write("remote_config.json", R"({"countdown": 50})");
    EXPECT_EQ(FetchAndActivate(rc, 3600), RemoteFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 45);

    EXPECT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("countdown").AsInt64(), 50);
    EXPECT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Throttled) << "a third server fetch within 60 s";
    StepSeconds(world, 60);
    EXPECT_EQ(FetchAndActivate(rc), RemoteFetchStatus::Success) << "the window has passed";
}

}  // namespace
