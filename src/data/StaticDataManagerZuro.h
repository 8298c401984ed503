#pragma once
// Loads the ten read-only catalogues at start-up, one after another, and answers the random
// look-ups the game makes of them. `IsDataLoaded` turns true once, after "ObjectDatabase".
//
// A catalogue that is missing, does not parse or has fields of the wrong type stops the game at
// start-up: an error line names the resource and the problem, `LoadError` keeps it, and the
// program is asked to quit with the bad-data exit code. Content rules are checked after loading;
// their problems are error lines (the shipped files are kept clean by the tests). The data files
// read beside the catalogues (SideFileChecks: the pool table, the materials, the Hunt house's
// rooms) stop the start the same way when any is missing, broken or names what a catalogue lacks.
#include <functional>
#include <string>
#include <vector>

#include "data/Catalogues.h"
#include "platform/core/Component.h"

namespace hideout {

class StaticDataManagerZuro : public Component {
public:
    static inline StaticDataManagerZuro* Ins = nullptr;

    // Resource names in loading order.
    static constexpr const char* ResourceNames[10] = {
        "SkinDatabase",       "BoxDatabase",       "ModeDatabase",      "BotDatabase",  "GunDatabase",
        "SeekerSkinDatabase", "LuckySpinDatabase", "DailyGiftDatabase", "RoomDatabase", "ObjectDatabase"};
    // Exit code asked for when a catalogue cannot be used.
    static constexpr int BadDataExitCode = 4;

    std::shared_ptr<const SkinDatabaseZuro> SkinData;
    std::shared_ptr<const BoxDatabaseZuro> BoxData;
    std::shared_ptr<const ModeDatabaseZuro> ModeData;
    std::shared_ptr<const BotDatabaseZuro> BotData;
    std::shared_ptr<const GunDatabaseZuro> GunData;
    std::shared_ptr<const SeekerSkinDatabaseZuro> SeekerData;
    std::shared_ptr<const LuckySpinDatabaseZuro> LuckySpinData;
    std::shared_ptr<const DailyGiftDatabaseZuro> DailyGiftData;
    std::shared_ptr<const RoomDatabaseZuro> RoomData;
    std::shared_ptr<const BoxDatabaseZuro> ObjectData;
    bool IsDataLoaded = false;
    // Why loading stopped (empty while loading or when it succeeded).
    std::string LoadError;

    // A data file read beside the catalogues, checked against them once all ten are in: its
    // problems, each naming its file and field (none when it is sound). Set before the
    // component starts; they run in order, and the first that has problems stops the start.
    using SideFileCheck = std::function<std::vector<std::string>(const Catalogues&)>;
    std::vector<SideFileCheck> SideFileChecks;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A monster look drawn uniformly from the seeker-skin catalogue.
    const SeekerSkinDataZuro& GetRandomSeekerSkinData() const;
    const SeekerSkinDataZuro& GetSeekerSurvivorSkinData(int id) const;
    // A row of the player skin catalogue (the Hunt player's model is set up from it).
    const SkinDataZuro& GetSeekerSkinData(int id) const;
    // A disguise-object id drawn in [0, box catalogue rows).
    int GetRandomObjectId() const;
    // Draws an id the same way, sets `data` to that object row and returns the id.
    int GetRandomObjectData(const BoxDataZuro*& data) const;

    Catalogues All() const;

private:
    Routine Load();
    bool Take(int index, const std::string& text);
    void Fail(const std::string& message);
};

}  // namespace hideout
