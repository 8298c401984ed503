/*
 * Converts screen layers to their names and back.
 */
#include "ui/UILayer.h"

namespace hideout {

std::string_view UILayerName(UILayer layer) {
    switch (layer) {
        case UILayer::Menu:
            return "Menu";
        case UILayer::Popup:
            return "Popup";
        case UILayer::Top:
            return "Top";
    }
    return "?";
}

std::optional<UILayer> UILayerFromName(std::string_view name) {
    // Names are compared through UILayerName, so both directions share one spelling; case matters,
    // and "menu" gives nullopt.
    for (UILayer l : {UILayer::Menu, UILayer::Popup, UILayer::Top})
        if (UILayerName(l) == name) return l;
    return std::nullopt;
}

}  // namespace hideout
