#pragma once
// The ten catalogues as loaded. They belong to the resource system and are never written after
// loading; holders keep shared read-only references.
#include <memory>

#include "data/CatalogueRecords.h"

namespace hideout {

struct Catalogues {
    std::shared_ptr<const SkinDatabaseZuro> SkinData;
    std::shared_ptr<const BoxDatabaseZuro> BoxData;
    std::shared_ptr<const ModeDatabaseZuro> ModeData;
    std::shared_ptr<const BotDatabaseZuro> BotData;
    std::shared_ptr<const GunDatabaseZuro> GunData;
    std::shared_ptr<const SeekerSkinDatabaseZuro> SeekerData;
    std::shared_ptr<const LuckySpinDatabaseZuro> LuckySpinData;
    std::shared_ptr<const DailyGiftDatabaseZuro> DailyGiftData;
    std::shared_ptr<const RoomDatabaseZuro> RoomData;
    std::shared_ptr<const BoxDatabaseZuro> ObjectData;  // Hunt disguise objects
};

}  // namespace hideout
