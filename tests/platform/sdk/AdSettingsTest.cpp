/*
 * Checks how ad settings are read from JSON, through Parse for text held here and through Load for
 * a file found by Resources. Problems are not thrown: they are appended to the caller's list of
 * errors, while the returned settings keep what could be read. Most tests start from one complete
 * text and swap a single piece of it, so an error can be traced to that piece. The last test
 * covers input that gives no settings at all, because it is broken, not an object or absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/sdk/AdSettings.h"

using namespace hideout;

namespace {

// A complete file; cases take pieces out or break them.
const std::string kComplete = R"({
  "sdkKey": "key-1",
  "adUnits": {"banner": "b-1", "interstitial": "i-1", "rewarded": "r-1", "app_open": "a-1"},
  "localNetwork": {"fillRate": 0.25, "loadSeconds": 2, "countryCode": "FI",
                   "formats": {"interstitial": {"closableAfterSeconds": 3, "revenueUsd": 0.5}}}
})";

// Changes the first match only. A pattern that is not found fails the test, because the case would
// otherwise parse the unbroken text and report a confusing lack of errors.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(AdSettings, TheShippedFileHasAKeyAndEveryAdUnit) {
    Resources resources;
    std::vector<std::string> errors;
    const AdSettings s = AdSettings::Load(resources, errors);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(s.SdkKey.empty());
    for (AdFormat f : kAllAdFormats) EXPECT_FALSE(s.UnitId(f).empty()) << AdFormatName(f);
}

TEST(AdSettings, ReadsIdsAndTheStandInTuningKeepingDefaultsForWhatIsLeftOut) {
    std::vector<std::string> errors;
    const AdSettings s = AdSettings::Parse(kComplete, "ads.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.SdkKey, "key-1");
    EXPECT_EQ(s.UnitId(AdFormat::Banner), "b-1");
    EXPECT_EQ(s.UnitId(AdFormat::Interstitial), "i-1");
    EXPECT_EQ(s.UnitId(AdFormat::Rewarded), "r-1");
    EXPECT_EQ(s.UnitId(AdFormat::AppOpen), "a-1");
    // Left-out fields are compared with a default-constructed object, so these checks keep holding
    // when a default is tuned.
    const LocalAdNetworkOptions defaults;
    const LocalAdNetworkOptions& n = s.LocalNetwork;
    EXPECT_EQ(n.FillRate, 0.25);
    EXPECT_EQ(n.LoadSeconds, 2.0);
    EXPECT_EQ(n.CountryCode, "FI");
    EXPECT_EQ(n.For(AdFormat::Interstitial).ClosableAfterSeconds, 3.0);
    EXPECT_EQ(n.For(AdFormat::Interstitial).RevenueUsd, 0.5);
    // The file has an entry for interstitials with two fields in it; the third keeps its default,
    // so an entry is merged field by field and does not replace the whole format.
    EXPECT_EQ(n.For(AdFormat::Interstitial).Seconds, defaults.For(AdFormat::Interstitial).Seconds);
    EXPECT_EQ(n.For(AdFormat::Rewarded).Seconds, 15.0);
    EXPECT_EQ(n.InitSeconds, defaults.InitSeconds);
}

TEST(AdSettings, AMissingOrWrongFieldNamesTheFileAndTheField) {
    struct Case {
        std::string From, To, Error;
    };
    // The first two cases remove the trailing comma with the field, so the text stays valid JSON
    // and the field is really missing. The last pattern includes the opening brace, which makes it
    // match the entry under "formats" and not the ad unit of the same name, whose value is a
    // string.
    const Case cases[] = {
        {R"("sdkKey": "key-1",)", "", "ads.json: sdkKey: missing field"},
        {R"("rewarded": "r-1", )", "", "ads.json: adUnits.rewarded: missing field"},
        {R"("sdkKey": "key-1")", R"("sdkKey": 7)", "ads.json: sdkKey: expected a string"},
        {R"("fillRate": 0.25)", R"("fillRate": "most")", "ads.json: localNetwork.fillRate: expected a number"},
        {R"("fillRate": 0.25)", R"("fillRate": 1.5)", "ads.json: localNetwork.fillRate: must be between 0 and 1"},
        {R"("loadSeconds": 2)", R"("loadSeconds": -1)",
         "ads.json: localNetwork.loadSeconds: must be a number of seconds >= 0"},
        {R"("interstitial": {)", R"("popup": {)", "ads.json: localNetwork.formats.popup: unknown ad format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        LogCapture log;
        std::vector<std::string> errors;
        const AdSettings s = AdSettings::Parse(Replace(kComplete, c.From, c.To), "ads.json", errors);
        // One broken field must give exactly one error. It is an ASSERT because the next line
        // reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the expected text and leaves its ending free.
        EXPECT_EQ(errors[0].rfind(c.Error, 0), 0u) << errors[0];
        EXPECT_TRUE(log.ContainsError(c.Error));
        EXPECT_EQ(s.UnitId(AdFormat::Banner), "b-1") << "the rest of the file still counts";
    }
}

TEST(AdSettings, ABrokenOrMissingFileGivesNoIdsAndAnErrorNamingIt) {
    struct Case {
        std::string Text, Error;
    };
    // The first text stops in the middle of the object, so the key it already contains must not be
    // used. The second is valid JSON of the wrong kind, an array.
    const Case cases[] = {
        {R"({"sdkKey": "key-1",)", "ads.json: the ad settings is not valid JSON: parse error at line 1"},
        {R"(["key-1"])", "ads.json: the ad settings is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> errors;
        const AdSettings s = AdSettings::Parse(c.Text, "ads.json", errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.Error, 0), 0u) << errors[0];
        EXPECT_TRUE(s.SdkKey.empty());
    }

    hideout::test::TempDir empty;
    Resources resources;
    // An empty folder as root leaves Load with nothing to find, and the error has to give the path
    // below the root.
    resources.SetRoot(empty.Path());
    std::vector<std::string> errors;
    const AdSettings s = AdSettings::Load(resources, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("config/ads.json"), std::string::npos) << errors[0];
    EXPECT_TRUE(s.SdkKey.empty());
}

}  // namespace
