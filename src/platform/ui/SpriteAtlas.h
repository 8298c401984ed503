#pragma once
// The world's sprites by name. It starts with the built-in generated pictures (BuiltinIcons),
// painted and packed once per process into shared textures; the game can add its own.
//
// A name it does not have gives the placeholder (a magenta and black checkerboard, visible on
// any screen) and one error line naming it, once per name and atlas, so a typo in a screen is
// seen without flooding the log.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"

namespace hideout {

class SpriteAtlas : public WorldService {
public:
    explicit SpriteAtlas(World& world);
    static SpriteAtlas& Of(World& world) { return world.Service<SpriteAtlas>(); }

    // Null when there is no sprite of that name (nothing logged).
    std::shared_ptr<Sprite> Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    // The sprite, or the placeholder with an error line (once per missing name).
    std::shared_ptr<Sprite> Get(const std::string& name);
    // `context` (a template file and element, say) is added to the error line.
    std::shared_ptr<Sprite> Get(const std::string& name, const std::string& context);
    const std::shared_ptr<Sprite>& Placeholder() const { return placeholder; }

    // Adds or replaces a sprite: a picture of its own (one texture), or one already made.
    void Add(const std::string& name, const Image& picture, const Vector4& border = Vector4{0});
    void Add(std::shared_ptr<Sprite> sprite);

    // Every name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<Sprite> placeholder;
    std::set<std::string> reported;
};

}  // namespace hideout
