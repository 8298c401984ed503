#pragma once
// How a prize looks on every screen that shows one (the wheel's slots, the extra prizes, the
// calendar's days, the prize screen): its picture, and its amount for coins and gems or its name
// for a skin or box.
//
// The picture is the catalogue's icon when the sprite atlas has one of that name; otherwise the
// game's own picture of the prize's kind (coin, gem, box, a shirt for a skin), with no error
// line, since catalogue rows may name pictures made later.
#include <memory>
#include <string>

#include "data/CatalogueRecords.h"

namespace hideout {

struct Sprite;
class UIImage;
class UIText;
class World;

class PrizeLook {
public:
    static std::shared_ptr<Sprite> Icon(World& world, const PrizeDataZuro& prize);
    static bool IsAmount(const PrizeDataZuro& prize) {
        return prize.Type == PrizeTypeZuro::Coin || prize.Type == PrizeTypeZuro::Gem;
    }
    // Sets the icon (kept inside its box), shows `amount` with the Value for coins and gems and
    // hides it otherwise, and shows `name` with the Value for skins and boxes and hides it
    // otherwise. Any of the three may be null.
    static void Show(World& world, UIImage* icon, UIText* amount, UIText* name, const PrizeDataZuro& prize);
};

}  // namespace hideout
