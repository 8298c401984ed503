#pragma once
// Reading the ten catalogues from their data files. Types are strict: a field of the wrong type,
// a missing field or an enumeration value out of range is an error naming the file, the row and
// the field ("ModeDatabase.json: Data[2].NumCollector: expected an integer"), and the catalogue
// is refused as a whole.
#include <optional>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "platform/storage/Json.h"

namespace hideout {

// Each returns the catalogue, or none with the problems in `errors` (also logged).
std::optional<SkinDatabaseZuro> ReadSkinDatabase(const OrderedJson& doc, const std::string& file,
                                                 std::vector<std::string>& errors);
std::optional<BoxDatabaseZuro> ReadBoxDatabase(const OrderedJson& doc, const std::string& file,
                                               std::vector<std::string>& errors);
std::optional<ModeDatabaseZuro> ReadModeDatabase(const OrderedJson& doc, const std::string& file,
                                                 std::vector<std::string>& errors);
std::optional<BotDatabaseZuro> ReadBotDatabase(const OrderedJson& doc, const std::string& file,
                                               std::vector<std::string>& errors);
std::optional<GunDatabaseZuro> ReadGunDatabase(const OrderedJson& doc, const std::string& file,
                                               std::vector<std::string>& errors);
std::optional<SeekerSkinDatabaseZuro> ReadSeekerSkinDatabase(const OrderedJson& doc, const std::string& file,
                                                             std::vector<std::string>& errors);
std::optional<LuckySpinDatabaseZuro> ReadLuckySpinDatabase(const OrderedJson& doc, const std::string& file,
                                                           std::vector<std::string>& errors);
std::optional<DailyGiftDatabaseZuro> ReadDailyGiftDatabase(const OrderedJson& doc, const std::string& file,
                                                           std::vector<std::string>& errors);
std::optional<RoomDatabaseZuro> ReadRoomDatabase(const OrderedJson& doc, const std::string& file,
                                                 std::vector<std::string>& errors);

}  // namespace hideout
