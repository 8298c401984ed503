// The ten catalogues: every reader over the same document (each refuses the others' shapes).
#include "FuzzSupport.h"
#include "data/CatalogueJson.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto doc = ParseJson(fuzz::Text(data, size), error, "Fuzz.json");
    // Input that is not JSON ends here, so the readers see only documents that parsed.
    if (!doc) return 0;
    // The readers share one error list, and neither it nor their results are checked: refusing a
    // document is a normal outcome, and the target looks only for crashes and hangs inside the
    // readers.
    std::vector<std::string> errors;
    (void)ReadSkinDatabase(*doc, "SkinDatabase.json", errors);
    (void)ReadBoxDatabase(*doc, "BoxDatabase.json", errors);
    (void)ReadModeDatabase(*doc, "ModeDatabase.json", errors);
    (void)ReadBotDatabase(*doc, "BotDatabase.json", errors);
    (void)ReadGunDatabase(*doc, "GunDatabase.json", errors);
    (void)ReadSeekerSkinDatabase(*doc, "SeekerSkinDatabase.json", errors);
    (void)ReadLuckySpinDatabase(*doc, "LuckySpinDatabase.json", errors);
    (void)ReadDailyGiftDatabase(*doc, "DailyGiftDatabase.json", errors);
    (void)ReadRoomDatabase(*doc, "RoomDatabase.json", errors);
    return 0;
}
