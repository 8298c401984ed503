/*
 * Load fetches the store settings text and hands it to Parse, which checks that it is a JSON
 * object and copies the page URL; a failed read or parse yields default settings and a line in the
 * caller's list.
 */
#include "platform/sdk/StoreSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

StoreSettings StoreSettings::Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors) {
    StoreSettings s;
    const auto doc = ParseJsonOrLog(text, source, "the store settings", JsonShape::Object, &errors);
    // ParseJsonOrLog has already logged this failure and added it to the list.
    if (!doc) return s;
    JsonReader root(*doc, std::string(source));
    if (root.Require("storePageUrl")) s.StorePageUrl = root.GetString("storePageUrl");
    // Appended so that lines already in the caller's list stay.
    errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
    return s;
}

StoreSettings StoreSettings::Load(const Resources& resources, std::vector<std::string>& errors) {
    const auto text = resources.LoadText(ResourceName);
    if (!text) {
        const std::string error =
            std::string(ResourceName) + ": cannot read the store settings under " + resources.Root().string();
        Log::Error(error);
        errors.push_back(error);
        return {};
    }
    return Parse(*text, "store.json", errors);
}

}  // namespace hideout
