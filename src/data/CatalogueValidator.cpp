/*
 * Checks loaded catalogues against the content rules and turns each breach into a line of text.
 * Validate first requires all ten pointers, then at least one row of skins, boxes and seeker
 * looks, and returns early if either stage fails, because the Check functions dereference the
 * catalogues without testing them. After that the five checks run in a fixed order and append to
 * one list through a shared Problems object, so a single run reports breaches from all of them.
 * The catalogues are only read.
 */
#include "data/CatalogueValidator.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace hideout {

namespace {

// Formats problem lines and appends them to a list it does not own; that list must outlive this
// object.
class Problems {
public:
    // In the initializer the inner name is the parameter and the outer one the member, so the
    // member binds to the caller's vector.
    explicit Problems(std::vector<std::string>& out) : out(out) {}
    // A negative row means the problem concerns the file as a whole. For example, GunDatabase with
    // row 2 and field Id gives "GunDatabase.json: Data[2].Id: must equal the row", while row -1
    // and field Data gives "GunDatabase.json: Data: needs at least 3 guns".
    void Add(const std::string& file, int row, const std::string& field, const std::string& what) {
        std::string s = file + ".json";
        if (row >= 0) s += ": Data[" + std::to_string(row) + "]";
        if (!field.empty()) s += (row >= 0 ? "." : ": ") + field;
        out.push_back(s + ": " + what);
    }
    // For lists that are not called Data, or that nest: the caller builds the whole path, such as
    // "PrizeData[2].Prize[0].PrimaryPrize".
    void AddAt(const std::string& file, const std::string& where, const std::string& what) {
        out.push_back(file + ".json: " + where + ": " + what);
    }

private:
    std::vector<std::string>& out;
};

// True only if the whole text is one int32_t. from_chars skips no leading spaces and takes no plus
// sign, "50x" fails because parsing stops before the end, and "3000000000" fails as out of range.
// A leading minus is accepted.
bool IsDecimalInt(const std::string& s) {
    if (s.empty()) return false;
    int32_t v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
}

// The getter picks the name out of a row, so the search does not depend on the row type.
// Comparison is exact, including case.
template <class Rows, class Name>
bool HasName(const Rows& rows, const std::string& name, Name get) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return get(r) == name; });
}

// Adds at most one problem per prize, under the path given in where. Reads the skin and box
// catalogues, so both must be loaded even when a spin or gift row is being checked.
void CheckPrize(Problems& p, const Catalogues& c, const std::string& file, const std::string& where,
                const PrizeDataZuro& prize) {
    switch (prize.Type) {
        case PrizeTypeZuro::Coin:
        case PrizeTypeZuro::Gem:
            if (!IsDecimalInt(prize.Value))
                p.AddAt(file, where, "amount '" + prize.Value + "' is not a decimal integer");
            break;
        case PrizeTypeZuro::Skin: {
            // The row itself is needed here, not just its existence, because IsInShop is tested
            // next. If a name is repeated the first row decides; CheckNames reports the repeat.
            auto it = std::find_if(c.SkinData->Data.begin(), c.SkinData->Data.end(),
                                   [&](const SkinDataZuro& s) { return s.Name == prize.Value; });
            if (it == c.SkinData->Data.end())
                p.AddAt(file, where, "no skin named '" + prize.Value + "'");
            else if (!it->IsInShop)
                p.AddAt(file, where, "skin '" + prize.Value + "' is not in the shop, so it could never be worn");
            break;
        }
        case PrizeTypeZuro::Box:
            if (!HasName(c.BoxData->Data, prize.Value, [](const BoxDataZuro& b) { return b.Name; }))
                p.AddAt(file, where, "no box named '" + prize.Value + "'");
            break;
    }
}

void CheckSkins(Problems& p, const Catalogues& c) {
    const auto& skins = c.SkinData->Data;
    // Row 26 exists only when there are at least 27 rows, hence the "<=". A short list is reported
    // but the checks go on, so the later read of that row tests the size again.
    if (static_cast<int>(skins.size()) <= CatalogueValidator::BabySkinRow)
        p.Add("SkinDatabase", -1, "Data", "needs at least 27 rows (row 26 is the small Hunt hider)");
    if (!skins.empty() && !skins[0].IsInShop)
        p.Add("SkinDatabase", 0, "IsInShop", "row 0 is the default skin and must be in the shop");
    // Bots draw skins below the count of shop rows but index the whole list: every row kept out of
    // the shop must come after all shop rows.
    bool seenNonShop = false;
    // The flag stays set once a non-shop row is met. With shop flags yes, no, yes, row 2 is
    // reported; the non-shop row before it is not.
    for (size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i].IsInShop)
            seenNonShop = true;
        else if (seenNonShop)
            p.Add("SkinDatabase", static_cast<int>(i), "IsInShop", "a shop row after a row kept out of the shop");
        if (skins[i].Name.empty()) p.Add("SkinDatabase", static_cast<int>(i), "Name", "empty");
        if (skins[i].GemPrice < 0 || skins[i].VideoPrice < 0)
            p.Add("SkinDatabase", static_cast<int>(i), "GemPrice", "prices cannot be negative");
    }
    if (static_cast<int>(skins.size()) > CatalogueValidator::BabySkinRow &&
        skins[CatalogueValidator::BabySkinRow].IsInShop)
        p.Add("SkinDatabase", CatalogueValidator::BabySkinRow, "IsInShop",
              "the small Hunt hider must stay out of the shop");
    // Counts the distinct Type values in use. Skins kept out of the shop count too.
    std::set<SkinTypeZuro> styles;
    for (const auto& s : skins) styles.insert(s.Type);
    if (styles.size() < 3) p.Add("SkinDatabase", -1, "Type", "every body style needs at least one skin");
}

// Skins, boxes and modes share one set of names, since those names live in one store. The later
// holder of a repeated name is the one reported: a box named like a skin is flagged in
// BoxDatabase, because skins are visited first.
void CheckNames(Problems& p, const Catalogues& c) {
    const auto& reserved = CatalogueValidator::ReservedKeys();
    std::set<std::string> seen;
    auto check = [&](const std::string& file, int row, const char* field, const std::string& name) {
        if (!seen.insert(name).second) p.Add(file, row, field, "'" + name + "' is used by another skin, box or mode");
        if (std::find(reserved.begin(), reserved.end(), name) != reserved.end())
            p.Add(file, row, field, "'" + name + "' is a key of the saved progress");
        const std::string suffix = "_VideoNum";
        // The size test must come first: on a shorter name the unsigned subtraction would wrap to
        // a huge position and compare would throw.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            p.Add(file, row, field, "'" + name + "' looks like a video-count key");
        // rfind limited to position 0 is a starts-with test: "DailyAlarm2" is reported,
        // "MyDailyAlarm" is not.
        for (const char* prefix : {"LuckySpinExtraGift", "DailyAlarm"})
            if (name.rfind(prefix, 0) == 0) p.Add(file, row, field, "'" + name + "' looks like a saved key");
    };
    for (size_t i = 0; i < c.SkinData->Data.size(); ++i)
        check("SkinDatabase", static_cast<int>(i), "Name", c.SkinData->Data[i].Name);
    for (size_t i = 0; i < c.BoxData->Data.size(); ++i)
        check("BoxDatabase", static_cast<int>(i), "Name", c.BoxData->Data[i].Name);
    for (size_t i = 0; i < c.ModeData->Data.size(); ++i)
        check("ModeDatabase", static_cast<int>(i), "ModeName", c.ModeData->Data[i].ModeName);
}

void CheckModes(Problems& p, const Catalogues& c) {
    const auto& modes = c.ModeData->Data;
    const int seekers = static_cast<int>(c.SeekerData->Data.size());
    bool anyDefault = false, anyComingSoon = false;
    for (size_t i = 0; i < modes.size(); ++i) {
        const ModeDataZuro& m = modes[i];
        const int row = static_cast<int>(i);
        anyDefault |= m.DefaultUnlock;
        // Any negative price counts as coming soon here, so a price of -5 is reported for its
        // value alone and not also as a lacking coming-soon mode.
        anyComingSoon |= m.UnlockPrice < 0;
        if (m.UnlockPrice < -1)
            p.Add("ModeDatabase", row, "UnlockPrice", "a coming-soon mode is marked with exactly -1");
        if (m.MapId < 1 || m.MapId > 5) p.Add("ModeDatabase", row, "MapId", "Survival maps are scenes 1 to 5");
        // Any mode can be the first one played, and the first match has three fewer collectors.
        if (m.NumCollector < CatalogueValidator::MinCollectorsFirstMatch)
            p.Add("ModeDatabase", row, "NumCollector", "needs at least 8 collectors (the first match removes 3)");
        // One collector is not a bot, so 12 collectors need 11 bot names.
        if (m.NumCollector - 1 > static_cast<int>(c.BotData->Data.size()))
            p.Add("ModeDatabase", row, "NumCollector", "more bots than bot names");
        if (m.NumItemCollect <= 0 || m.PlayTime <= 0 || m.NumSeeker <= 0)
            p.Add("ModeDatabase", row, "NumItemCollect", "items, play time and monsters must be positive");
        // An empty list passes, as it stands for any look. Otherwise ids must lie from 0 to one
        // below the number of seeker rows.
        for (int32_t id : m.RandomMonsterIds)
            if (id < 0 || id >= seekers)
                p.Add("ModeDatabase", row, "RandomMonsterIds", "no monster look " + std::to_string(id));
    }
    if (!anyDefault)
        p.Add("ModeDatabase", -1, "DefaultUnlock", "at least one mode must be unlocked on a fresh install");
    if (!anyComingSoon) p.Add("ModeDatabase", -1, "UnlockPrice", "expected a coming-soon mode (price -1)");
}

void CheckSpinAndGift(Problems& p, const Catalogues& c) {
    const auto& spin = *c.LuckySpinData;
    // A wrong slot count does not stop the check; the rows that are present are still examined
    // below.
    if (static_cast<int>(spin.NormalPrizeData.size()) != CatalogueValidator::WheelSlots)
        p.AddAt("LuckySpinDatabase", "NormalPrizeData",
                "the wheel has exactly 8 slots, found " + std::to_string(spin.NormalPrizeData.size()));
    int total = 0;
    for (size_t i = 0; i < spin.NormalPrizeData.size(); ++i) {
        const auto& r = spin.NormalPrizeData[i];
        const std::string at = "NormalPrizeData[" + std::to_string(i) + "]";
        if (r.Percent < 0) p.AddAt("LuckySpinDatabase", at + ".Percent", "weights cannot be negative");
        // Negative weights add zero, so they cannot cancel valid ones: -50 and 50 total 50, and
        // only the negative row is reported.
        total += std::max(0, r.Percent);
        CheckPrize(p, c, "LuckySpinDatabase", at + ".PrimaryPrize", r.PrimaryPrize);
        // The backup is checked whatever the primary's type, so a row whose primary is coins still
        // needs a valid backup.
        CheckPrize(p, c, "LuckySpinDatabase", at + ".BackUpPrize", r.BackUpPrize);
    }
    // Also reached with an empty list, where the total stays 0.
    if (total <= 0) p.AddAt("LuckySpinDatabase", "NormalPrizeData", "the weights add up to nothing");
    int previous = 0;
    for (size_t i = 0; i < spin.ExtraPrizeData.size(); ++i) {
        const auto& r = spin.ExtraPrizeData[i];
        const std::string at = "ExtraPrizeData[" + std::to_string(i) + "]";
        // Starting from 0 forces the first threshold to be at least 1, and equal neighbours fail:
        // 5, 10, 10 reports the third row.
        if (r.NumGet <= previous)
            p.AddAt("LuckySpinDatabase", at + ".NumGet", "thresholds must be positive and rising");
        // Updated even after a failure, so each row is judged against its direct neighbour: 10, 5,
        // 7 reports only the 5.
        previous = r.NumGet;
        CheckPrize(p, c, "LuckySpinDatabase", at + ".PrimaryPrize", r.PrimaryPrize);
        CheckPrize(p, c, "LuckySpinDatabase", at + ".BackUpPrize", r.BackUpPrize);
    }
    const auto& days = c.DailyGiftData->PrizeData;
    if (static_cast<int>(days.size()) != CatalogueValidator::CalendarDays)
        p.AddAt("DailyGiftDatabase", "PrizeData",
                "the calendar shows exactly 7 days, found " + std::to_string(days.size()));
    for (size_t d = 0; d < days.size(); ++d) {
        if (days[d].Prize.empty())
            p.AddAt("DailyGiftDatabase", "PrizeData[" + std::to_string(d) + "]", "a day without prizes");
        for (size_t k = 0; k < days[d].Prize.size(); ++k) {
            const std::string at = "PrizeData[" + std::to_string(d) + "].Prize[" + std::to_string(k) + "]";
            CheckPrize(p, c, "DailyGiftDatabase", at + ".PrimaryPrize", days[d].Prize[k].PrimaryPrize);
            CheckPrize(p, c, "DailyGiftDatabase", at + ".BackUpPrize", days[d].Prize[k].BackUpPrize);
        }
    }
}

void CheckHuntAndRest(Problems& p, const Catalogues& c) {
    const size_t boxes = c.BoxData->Data.size();
    if (boxes < 8) p.Add("BoxDatabase", -1, "Data", "needs at least 8 boxes");
    // Disguise-object ids are drawn below the box count.
    if (c.ObjectData->Data.size() < boxes)
        p.Add("ObjectDatabase", -1, "Data",
              "needs at least as many rows as BoxDatabase (" + std::to_string(boxes) + ")");
    // Longer lists pass; only a list with fewer values than there are boxes is reported.
    for (size_t i = 0; i < c.RoomData->Data.size(); ++i)
        if (c.RoomData->Data[i].ObjectMatchValue.size() < boxes)
            p.Add("RoomDatabase", static_cast<int>(i), "ObjectMatchValue",
                  "needs a value for each of the " + std::to_string(boxes) + " drawable objects");
    if (c.RoomData->Data.empty()) p.Add("RoomDatabase", -1, "Data", "needs a row per room type of the Hunt map");
    if (c.SeekerData->Data.size() < 4) p.Add("SeekerSkinDatabase", -1, "Data", "needs at least 4 monster looks");
    const auto& bots = c.BotData->Data;
    if (static_cast<int>(bots.size()) < 30) p.Add("BotDatabase", -1, "Data", "needs at least 30 bot names");
    std::set<std::string> botNames;
    // The empty test comes first, so empty names never enter the set. Of two equal names, the
    // later row is reported.
    for (size_t i = 0; i < bots.size(); ++i)
        if (bots[i].BotName.empty() || !botNames.insert(bots[i].BotName).second)
            p.Add("BotDatabase", static_cast<int>(i), "BotName", "empty or repeated");
    const auto& guns = c.GunData->Data;
    if (guns.size() < 3) p.Add("GunDatabase", -1, "Data", "needs at least 3 guns");
    for (size_t i = 0; i < guns.size(); ++i) {
        // Moving or inserting a gun row means renumbering: swapping rows 1 and 2 without changing
        // their Ids reports both.
        if (guns[i].Id != static_cast<int32_t>(i))
            p.Add("GunDatabase", static_cast<int>(i), "Id", "must equal the row");
        if (guns[i].EquipType == 2)
            p.Add("GunDatabase", static_cast<int>(i), "EquipType", "2 is the hammer pose of the Hunt seeker");
        if (guns[i].NumBullet <= 0 || guns[i].BulletSpeed <= 0)
            p.Add("GunDatabase", static_cast<int>(i), "NumBullet", "bullets and speed must be positive");
    }
}

}  // namespace

// Built once on the first call and kept until the program ends, so callers may hold the reference.
// CheckNames matches these keys exactly; a new key in the store must be added here for a clash
// with a content name to be noticed.
const std::vector<std::string>& CatalogueValidator::ReservedKeys() {
    static const std::vector<std::string> keys = {
        "NumCoin", "NumGem", "CurSkin", "CurBox", "CurNumSpin", "NextSpinTime", "PreDailyGiftTime", "CurDailyGift",
        "UserName", "Tutorial", "NumLevelPlay", "CurCameraSizeId", "TotalWinNum", "IsSFXOn", "IsMusicOn", "IsRate",
        "AdsSetting", "NumInterShowed", "NumRewardShowed", "LastTimeRefocusShow", "FirstOpenEvent", "MoreGame",
        "AlarmSetting", "Alarm",
        // The player's settings (PlayerSettings).
        "IsConsentOn", "IsConsentAsked", "TextSize", "IsReducedMotion"};
    return keys;
}

std::vector<std::string> CatalogueValidator::Validate(const Catalogues& c) {
    std::vector<std::string> out;
    Problems p(out);
    // Has to run before anything is dereferenced.
    if (!c.SkinData || !c.BoxData || !c.ModeData || !c.BotData || !c.GunData || !c.SeekerData || !c.LuckySpinData ||
        !c.DailyGiftData || !c.RoomData || !c.ObjectData) {
        out.push_back("catalogues: every one of the ten must be loaded before it can be checked");
        return out;
    }
    if (c.SkinData->Data.empty()) p.Add("SkinDatabase", -1, "Data", "needs at least one row");
    if (c.BoxData->Data.empty()) p.Add("BoxDatabase", -1, "Data", "needs at least one row");
    if (c.SeekerData->Data.empty()) p.Add("SeekerSkinDatabase", -1, "Data", "needs at least one row");
    // Stops here so that an empty list does not set off follow-on messages; without seeker rows,
    // for instance, each id in RandomMonsterIds would be reported as well.
    if (!out.empty()) return out;
    CheckSkins(p, c);
    CheckNames(p, c);
    CheckModes(p, c);
    CheckSpinAndGift(p, c);
    CheckHuntAndRest(p, c);
    return out;
}

}  // namespace hideout
