#pragma once
// assets/config/store.json: where the game's store page is.
//   {"storePageUrl": "https://..."}
// A missing file or field gives an empty URL (the store page is then refused when opened) and an
// error line naming the file and the field.
#include <string>
#include <string_view>
#include <vector>

namespace hideout {

class Resources;

struct StoreSettings {
    static constexpr const char* ResourceName = "config/store.json";
    std::string StorePageUrl;

    static StoreSettings Load(const Resources& resources, std::vector<std::string>& errors);
    static StoreSettings Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors);
};

}  // namespace hideout
