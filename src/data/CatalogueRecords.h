#pragma once
// Catalogue rows: plain records of public fields, in declared order. A row's id is its zero-based
// position in its catalogue. Sprites, meshes and materials are named references that the resource
// layer resolves (generated icons, procedural meshes, colour materials).
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "platform/core/MathTypes.h"

namespace hideout {

struct SpriteRef {
    std::string Name;
    bool operator==(const SpriteRef&) const = default;
};
struct MeshRef {
    std::string Name;
    bool operator==(const MeshRef&) const = default;
};
struct MaterialRef {
    std::string Name;
    bool operator==(const MaterialRef&) const = default;
};

// A prize of the lucky spin, the daily gift and the prize screen. Value: the amount as decimal
// text for Coin and Gem; the Name of a skin or box row for Skin and Box.
struct PrizeDataZuro {
    SpriteRef Icon;
    PrizeTypeZuro Type = PrizeTypeZuro::Coin;
    std::string Value;
};

struct SkinDataZuro {
    std::string Name;
    bool IsInShop = true;
    SkinTypeZuro Type = SkinTypeZuro::Blocky;
    SkinUnlockTypeZuro UnlockType = SkinUnlockTypeZuro::Gem;
    int32_t GemPrice = 0;
    int32_t VideoPrice = 0;
    SpriteRef ShopIcon;
    int32_t PoolObjectId = 0;
    float Scale = 1.f;
    std::vector<MaterialRef> Materials;
    std::vector<int32_t> TurnOnSkinObjects;
};

// A Survival box skin; the same record describes the Hunt disguise objects.
struct BoxDataZuro {
    std::string Name;
    SkinUnlockTypeZuro UnlockType = SkinUnlockTypeZuro::Gem;
    int32_t Price = 0;
    SpriteRef ShopIcon;
    int32_t PoolObjectId = 0;
    MeshRef Mesh;
    std::vector<MaterialRef> Materials;
};

struct ModeDataZuro {
    std::string ModeName;
    bool DefaultUnlock = false;
    int32_t MapId = 0;
    int32_t ItemCollectPoolId = 0;
    hideout::DropOffType DropOffType = hideout::DropOffType::Tower;
    int32_t NumItemCollect = 0;
    int32_t NumCollector = 0;
    int32_t NumSeeker = 0;
    int32_t PlayTime = 0;
    SpriteRef CollectIcon;
    std::string CollectText;
    Color CollectTextColor;
    CurrencyZuro UnlockType = CurrencyZuro::Gem;
    // Gems to unlock; negative marks a mode that is coming soon (locked, not for sale).
    int32_t UnlockPrice = 0;
    int32_t WinCoinPrize = 0;
    int32_t WinGemPrize = 0;
    SpriteRef HomeIcon;
    SpriteRef HomeFrame;
    // Seeker-skin rows each monster's look is drawn from; empty means any.
    std::vector<int32_t> RandomMonsterIds;
    bool IsFogOn = false;
};

struct BotDataZuro {
    std::string BotName;
};

struct GunDataZuro {
    int32_t Id = 0;
    std::string GunName;
    int32_t BulletPoolId = 0;
    int32_t EquipType = 0;
    SpriteRef Icon;
    int32_t NumBullet = 0;
    int32_t BulletSpeed = 0;
    int32_t UseGemPrice = 0;
    int32_t SoundId = 0;
};

struct SeekerSkinDataZuro {
    std::string Name;
    int32_t PoolObjectId = 0;
};

struct LuckySpinPrizeDataZuro {
    PrizeDataZuro PrimaryPrize;
    // Given instead when the primary is a skin or box the player already owns.
    PrizeDataZuro BackUpPrize;
    // Selection weight.
    int32_t Percent = 0;
};

struct LuckySpinExtraPrizeDataZuro {
    PrizeDataZuro PrimaryPrize;
    PrizeDataZuro BackUpPrize;
    // Spins after which this extra prize can be claimed.
    int32_t NumGet = 0;
};

struct DayPrizeDataZuro {
    PrizeDataZuro PrimaryPrize;
    PrizeDataZuro BackUpPrize;
};

// Every prize slot of one calendar day.
struct DailyPrizeDataZuro {
    std::vector<DayPrizeDataZuro> Prize;
};

struct RoomMatchDataZuro {
    int32_t RoomType = 0;
    // Indexed by disguise-object id: how well each object fits this kind of room.
    std::vector<int32_t> ObjectMatchValue;
};

// One daily reminder: its text and local time of day.
struct NotificationSetting {
    std::string NotificationString;
    int32_t Hour = 0;
    int32_t Minute = 0;
};

struct ListNotificationSetting {
    std::vector<NotificationSetting> settings;
};

// --- catalogue containers (each a data asset with one list, two for the lucky spin) -----------

struct SkinDatabaseZuro {
    std::vector<SkinDataZuro> Data;
};
struct BoxDatabaseZuro {
    std::vector<BoxDataZuro> Data;
};
struct ModeDatabaseZuro {
    std::vector<ModeDataZuro> Data;
};
struct BotDatabaseZuro {
    std::vector<BotDataZuro> Data;
};
struct GunDatabaseZuro {
    std::vector<GunDataZuro> Data;
};
struct SeekerSkinDatabaseZuro {
    std::vector<SeekerSkinDataZuro> Data;
};
struct LuckySpinDatabaseZuro {
    std::vector<LuckySpinPrizeDataZuro> NormalPrizeData;
    std::vector<LuckySpinExtraPrizeDataZuro> ExtraPrizeData;
};
struct DailyGiftDatabaseZuro {
    std::vector<DailyPrizeDataZuro> PrizeData;
};
struct RoomDatabaseZuro {
    std::vector<RoomMatchDataZuro> Data;
};

}  // namespace hideout
