// The shared JSON helpers every outside document goes through: parsing (both kinds), writing what
// was parsed, counting members, repairing UTF-8.
#include "FuzzSupport.h"
#include "platform/core/Utf8.h"
#include "platform/storage/Json.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::string repaired = RepairUtf8(text);
    fuzz::Check(IsValidUtf8(repaired));
    fuzz::Check(RepairUtf8(repaired) == repaired);
    (void)CountTopLevelMembers(text);
    std::string error;
    if (auto doc = ParseJson(text, error, "fuzz.json")) {
        const std::string compact = DumpCompact(*doc);
        fuzz::Check(IsValidUtf8(compact));
        // What the game writes reads back as the same document.
        auto again = ParseJson(compact, error, "again.json");
        fuzz::Check(again && DumpCompact(*again) == compact);
        (void)DumpPretty(*doc);
    }
    if (auto plain = ParsePlainJson(text, error, "fuzz.json")) (void)DumpCompact(*plain);
    return 0;
}
