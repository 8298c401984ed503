#pragma once
// The three stacked layers screens live on. They are drawn in this order, so anything on Top
// covers Popup, which covers Menu; inside a layer a later sibling covers an earlier one.
#include <optional>
#include <string_view>

namespace hideout {

enum class UILayer { Menu = 0, Popup = 1, Top = 2 };

inline constexpr int UILayerCount = 3;

// "Menu", "Popup", "Top".
std::string_view UILayerName(UILayer layer);
std::optional<UILayer> UILayerFromName(std::string_view name);

}  // namespace hideout
