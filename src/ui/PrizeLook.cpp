/*
 * Turns a prize record into what a screen shows. Show takes its picture from Icon, which tries the
 * prize's own sprite name before KindSprite, and IsAmount decides which of the two texts is
 * visible. Nothing is kept between calls, so the same widgets can be filled again with another
 * prize.
 */
#include "ui/PrizeLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hideout {

namespace {
const char* KindSprite(PrizeTypeZuro type) {
    switch (type) {
        case PrizeTypeZuro::Coin:
            return "coin";
        case PrizeTypeZuro::Gem:
            return "gem";
        case PrizeTypeZuro::Box:
            return "box";
        case PrizeTypeZuro::Skin:
            return "shirt";
    }
    // Reached only by a type outside the four cases above.
    return "star";
}
}  // namespace

std::shared_ptr<Sprite> PrizeLook::Icon(World& world, const PrizeDataZuro& prize) {
    SpriteAtlas& atlas = SpriteAtlas::Of(world);
    if (!prize.Icon.Name.empty())
        if (auto own = atlas.Find(prize.Icon.Name)) return own;
    return atlas.Get(KindSprite(prize.Type));
}

void PrizeLook::Show(World& world, UIImage* icon, UIText* amount, UIText* name, const PrizeDataZuro& prize) {
    if (icon) {
        icon->SetSprite(Icon(world, prize));
        icon->PreserveAspect = true;
        // The shirt is a white glyph: a skin prize gets the game's violet.
        const bool glyph = icon->SpriteName() == "shirt";
        // The colour is set on both branches, so an icon reused after a skin prize goes back to
        // white.
        icon->SetColor(glyph ? Color::Hex(0x7E57C2) : Color::White());
    }
    if (amount) {
        amount->GetGameObject().SetActive(IsAmount(prize));
        amount->Text = prize.Value;
    }
    if (name) {
        name->GetGameObject().SetActive(!IsAmount(prize));
        name->Text = prize.Value;
    }
}

}  // namespace hideout
