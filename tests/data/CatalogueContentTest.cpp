// The shipped catalogues satisfy every content rule, and each rule catches its kind of bad edit.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "DataFixture.h"
#include "data/CatalogueJson.h"
#include "data/CatalogueValidator.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"

using namespace hideout;

namespace {

// Reads one catalogue through the same parser and reader the tests below exercise. Every failure
// is recorded as a test failure, and an empty catalogue is returned in place of a null pointer, so
// callers can dereference the result. Its Data may then have no rows, though, so indexing relies
// on the shipped file having been read.
template <class Db, class Reader>
std::shared_ptr<Db> ReadShipped(const char* name, Reader read) {
    const auto path = test::ShippedAssets() / "data" / (std::string(name) + ".json");
    std::ifstream in(path);
    // The extra parentheses around the first iterator are needed: without them C++ would take this
    // line for the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto doc = ParseJson(text, error, name);
    EXPECT_TRUE(doc) << error;
    std::vector<std::string> errors;
    // The reader runs only on a parsed document. Its label carries the .json ending because
    // problem texts begin with the file name.
    auto db = doc ? read(*doc, std::string(name) + ".json", errors) : std::nullopt;
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return db ? std::make_shared<Db>(std::move(*db)) : std::make_shared<Db>();
}

// Mutable copies of the shipped catalogues, so a test can make one bad edit.
struct Shipped {
    // Every Shipped reads the files anew, so an edit made by one test case cannot reach another.
    std::shared_ptr<SkinDatabaseZuro> Skins = ReadShipped<SkinDatabaseZuro>("SkinDatabase", ReadSkinDatabase);
    std::shared_ptr<BoxDatabaseZuro> Boxes = ReadShipped<BoxDatabaseZuro>("BoxDatabase", ReadBoxDatabase);
    std::shared_ptr<ModeDatabaseZuro> Modes = ReadShipped<ModeDatabaseZuro>("ModeDatabase", ReadModeDatabase);
    std::shared_ptr<BotDatabaseZuro> Bots = ReadShipped<BotDatabaseZuro>("BotDatabase", ReadBotDatabase);
    std::shared_ptr<GunDatabaseZuro> Guns = ReadShipped<GunDatabaseZuro>("GunDatabase", ReadGunDatabase);
    std::shared_ptr<SeekerSkinDatabaseZuro> Seekers =
        ReadShipped<SeekerSkinDatabaseZuro>("SeekerSkinDatabase", ReadSeekerSkinDatabase);
    std::shared_ptr<LuckySpinDatabaseZuro> Spin =
        ReadShipped<LuckySpinDatabaseZuro>("LuckySpinDatabase", ReadLuckySpinDatabase);
    std::shared_ptr<DailyGiftDatabaseZuro> Gift =
        ReadShipped<DailyGiftDatabaseZuro>("DailyGiftDatabase", ReadDailyGiftDatabase);
    std::shared_ptr<RoomDatabaseZuro> Rooms = ReadShipped<RoomDatabaseZuro>("RoomDatabase", ReadRoomDatabase);
    // Uses the box type and reader on a file of its own: the two catalogues share one layout but
    // are separate objects, so an edit to one leaves the other alone.
    std::shared_ptr<BoxDatabaseZuro> Objects = ReadShipped<BoxDatabaseZuro>("ObjectDatabase", ReadBoxDatabase);

    // The order matters. Boxes and Objects have the same type, so swapping them would still
    // compile and the rules would be applied to the wrong catalogue. Call this after the edit, as
    // the tests do.
    Catalogues All() const { return {Skins, Boxes, Modes, Bots, Guns, Seekers, Spin, Gift, Rooms, Objects}; }
};

// Puts all problems into one text, one per line, to be searched or printed. No problems give an
// empty string, in which no expected piece is found, so a rule that stays silent fails its test.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + "\n";
    return s;
}

}  // namespace

TEST(CatalogueContent, ShippedFilesSatisfyEveryRule) {
    Shipped s;
    const auto problems = CatalogueValidator::Validate(s.All());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    // The sizes the game is built around.
    EXPECT_EQ(s.Skins->Data.size(), 27u);
    // Index 26 is the last of the 27 rows. The shop rows must come first, which is why the row
    // kept out of the shop stands at the end.
    EXPECT_FALSE(s.Skins->Data[26].IsInShop);
    EXPECT_GE(s.Boxes->Data.size(), 8u);
    EXPECT_GE(s.Bots->Data.size(), 30u);
    EXPECT_GE(s.Seekers->Data.size(), 4u);
    // Adds 1 for each mode with a price of zero or more. A coming-soon mode is marked with -1 and
    // so is not counted, while a free mode with price 0 is.
    int playable = 0;
    for (const auto& m : s.Modes->Data) playable += m.UnlockPrice >= 0;
    EXPECT_EQ(playable, 5);
}

// One case of the parameterised test: Edit spoils a fresh copy of the catalogues, and Expected
// must then appear among the problems. Name becomes part of the test's name, so googletest needs
// it to be unique and made of letters and digits.
struct BadEdit {
    const char* Name;
    std::function<void(Shipped&)> Edit;
    const char* Expected;  // a piece of the problem text naming file, row and field
};

class CatalogueRules : public ::testing::TestWithParam<BadEdit> {};

// Looks for the expected piece anywhere in the problems instead of comparing the whole list,
// because one edit may break several rules at once. The unedited files are shown to have no
// problems by ShippedFilesSatisfyEveryRule, so what is found here comes from the edit.
TEST_P(CatalogueRules, CatchTheBadEdit) {
    Shipped s;
    GetParam().Edit(s);
    const auto problems = CatalogueValidator::Validate(s.All());
    EXPECT_NE(Joined(problems).find(GetParam().Expected), std::string::npos) << Joined(problems);
}

// The indices rely on the shipped rows. Taking row 5 out of the shop, for instance, is reported at
// row 6, the first shop row after the gap, and swapping the first two prize thresholds is reported
// at index 1, where the sequence stops rising. Check these cases when rows are added or moved in
// the data files.
INSTANTIATE_TEST_SUITE_P(
    Content, CatalogueRules,
    ::testing::Values(
        BadEdit{"ShopRowAfterANonShopRow", [](Shipped& s) { s.Skins->Data[5].IsInShop = false; },
                "SkinDatabase.json: Data[6].IsInShop: a shop row after a row kept out of the shop"},
        BadEdit{"BabyInTheShop", [](Shipped& s) { s.Skins->Data[26].IsInShop = true; },
                "SkinDatabase.json: Data[26].IsInShop"},
        BadEdit{"TooFewSkins", [](Shipped& s) { s.Skins->Data.resize(20); }, "needs at least 27 rows"},
        BadEdit{"SkinNamedLikeAKey", [](Shipped& s) { s.Skins->Data[3].Name = "NumCoin"; },
                "SkinDatabase.json: Data[3].Name: 'NumCoin' is a key of the saved progress"},
        BadEdit{"BoxNamedLikeAMode", [](Shipped& s) { s.Boxes->Data[2].Name = s.Modes->Data[0].ModeName; },
                "is used by another skin, box or mode"},
        BadEdit{"SevenWheelSlots", [](Shipped& s) { s.Spin->NormalPrizeData.pop_back(); },
                "LuckySpinDatabase.json: NormalPrizeData: the wheel has exactly 8 slots"},
        BadEdit{"ExtraPrizesOutOfOrder",
                [](Shipped& s) { std::swap(s.Spin->ExtraPrizeData[0].NumGet, s.Spin->ExtraPrizeData[1].NumGet); },
                "ExtraPrizeData[1].NumGet: thresholds must be positive and rising"},
        BadEdit{"ZeroThreshold", [](Shipped& s) { s.Spin->ExtraPrizeData[0].NumGet = 0; }, "ExtraPrizeData[0].NumGet"},
        BadEdit{"SixCalendarDays", [](Shipped& s) { s.Gift->PrizeData.pop_back(); },
                "DailyGiftDatabase.json: PrizeData: the calendar shows exactly 7 days"},
        BadEdit{"PrizeNamesAMissingSkin",
                [](Shipped& s) {
                    // Prizes refer to skins by name, so this mistake shows only when the gift
                    // catalogue is checked together with the skins.
                    s.Gift->PrizeData[0].Prize[0].PrimaryPrize = {{"x"}, PrizeTypeZuro::Skin, "Nobody"};
                },
                "PrizeData[0].Prize[0].PrimaryPrize: no skin named 'Nobody'"},
        BadEdit{"CoinAmountNotDecimal",
                [](Shipped& s) {
                    // A floating-point parser would take 1e3 as 1000, but amounts are kept as text
                    // and must be written as a plain decimal integer.
                    s.Spin->NormalPrizeData[0].PrimaryPrize = {{"x"}, PrizeTypeZuro::Coin, "1e3"};
                },
                "is not a decimal integer"},
        BadEdit{"ComingSoonNotMinusOne", [](Shipped& s) { s.Modes->Data.back().UnlockPrice = -5; },
                "a coming-soon mode is marked with exactly -1"},
        BadEdit{"TooFewCollectors", [](Shipped& s) { s.Modes->Data[0].NumCollector = 7; },
                "ModeDatabase.json: Data[0].NumCollector: needs at least 8 collectors"},
        BadEdit{"UnknownMonsterLook", [](Shipped& s) { s.Modes->Data[1].RandomMonsterIds = {9}; },
                "Data[1].RandomMonsterIds: no monster look 9"},
        BadEdit{"FewerObjectsThanBoxes", [](Shipped& s) { s.Objects->Data.resize(s.Boxes->Data.size() - 1); },
                "ObjectDatabase.json: Data: needs at least as many rows as BoxDatabase"},
        BadEdit{"RoomMissingMatchValues", [](Shipped& s) { s.Rooms->Data[2].ObjectMatchValue.resize(3); },
                "RoomDatabase.json: Data[2].ObjectMatchValue"},
        BadEdit{"GunWithTheHammerPose", [](Shipped& s) { s.Guns->Data[1].EquipType = 2; },
                "GunDatabase.json: Data[1].EquipType"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Covers the step before the validator: the readers must refuse a badly shaped document and say
// where the trouble is. The rules in CatalogueValidator never see such data.
TEST(CatalogueJson, WrongTypesAndRangesNameFileRowAndField) {
    struct Case {
        const char* Json;
        const char* Expected;
    };
    // The four cases are a number given as text, a required field left out, a missing Data list,
    // and an array where the top-level object should be. Adjacent raw strings join into one
    // document.
    const Case cases[] = {
        {R"({"Data":[{"Id":0,"GunName":"A","BulletPoolId":"20","EquipType":0,"Icon":"i","NumBullet":1,)"
         R"("BulletSpeed":1,"UseGemPrice":1,"SoundId":1}]})",
         "GunDatabase.json: Data[0].BulletPoolId: expected an integer"},
        {R"({"Data":[{"Id":0,"GunName":"A","EquipType":0,"Icon":"i","NumBullet":1,)"
         R"("BulletSpeed":1,"UseGemPrice":1,"SoundId":1}]})",
         "Data[0].BulletPoolId"},
        {R"({"Rows":[]})", "Data"},
        {R"([1,2])", "expected an object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string error;
        auto doc = ParseJson(c.Json, error);
        // All the texts are valid JSON, so a refusal further down comes from the reader and not
        // from the syntax. The test must stop here on failure because doc is dereferenced next.
        ASSERT_TRUE(doc) << error;
        std::vector<std::string> errors;
        // Two things are required: no catalogue comes back, and the reason is added to errors.
        EXPECT_FALSE(ReadGunDatabase(*doc, "GunDatabase.json", errors)) << c.Json;
        EXPECT_NE(Joined(errors).find(c.Expected), std::string::npos) << Joined(errors);
    }
    std::string error;
    auto skins = ParseJson(R"({"Data":[{"Name":"A","Type":7,"UnlockType":0,"GemPrice":0,"VideoPrice":0,)"
                           R"("ShopIcon":"i","PoolObjectId":2,"Scale":1,"Materials":[],"TurnOnSkinObjects":[]}]})",
                           error);
    std::vector<std::string> errors;
    LogCapture log;
    // Type 7 is a proper integer, so it is refused for its range and not for its kind. The message
    // has to give the row, the field, the value and the limits 0 to 2.
    EXPECT_FALSE(ReadSkinDatabase(*skins, "SkinDatabase.json", errors));
    EXPECT_NE(Joined(errors).find("Data[0].Type: value 7 is out of range 0..2"), std::string::npos) << Joined(errors);
}
