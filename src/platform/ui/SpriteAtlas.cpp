/*
 * Keeps a map from name to shared sprite for one world. The constructor fills it from the built-in
 * set, whose function-local static paints on first use and is shared by every later atlas. Lookups
 * go through Find; Get adds the fallback and the error line. Add changes this atlas's map alone,
 * but the built-in Sprite objects themselves are shared, so editing one in place would show in
 * every world.
 */
#include "platform/ui/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/ui/BuiltinIcons.h"
#include "platform/ui/SpriteSheetBuilder.h"

namespace hideout {

namespace {

// Painted once per process: the pictures never change and textures are plain CPU pixels, so
// every world shares them.
const std::vector<std::shared_ptr<Sprite>>& BuiltinSprites() {
    static const std::vector<std::shared_ptr<Sprite>> sprites = [] {
        SpriteSheetBuilder sheet;
        BuiltinIcons::AddTo(sheet);
        return sheet.Build();
    }();
    return sprites;
}

const std::shared_ptr<Sprite>& PlaceholderSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        const Image picture = BuiltinIcons::Placeholder();
        auto s = std::make_shared<Sprite>();
        s->Name = "placeholder";
        s->Tex = Texture::FromImage(picture);
        // Without smoothing the checkerboard keeps hard edges when it is enlarged.
        s->Tex->SetLinear(false);
        s->PixelSize = {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
        s->IsPlaceholder = true;
        return s;
    }();
    return sprite;
}

}  // namespace

SpriteAtlas::SpriteAtlas(World& /*world*/) : placeholder(PlaceholderSprite()) {
    for (const auto& s : BuiltinSprites()) sprites[s->Name] = s;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(const std::string& name) { return Get(name, ""); }

std::shared_ptr<Sprite> SpriteAtlas::Get(const std::string& name, const std::string& context) {
    if (auto s = Find(name)) return s;
    // The set's insert reports true only for a new key, which limits the log. The key includes the
    // context, so one missing name is reported again for each different context; the newline keeps
    // context "a" with name "bc" apart from "ab" with "c".
    if (reported.insert(context + '\n' + name).second)
        Log::Error((context.empty() ? std::string() : context + ": ") + "no sprite named '" + name +
                   "' (showing the placeholder)");
    return placeholder;
}

void SpriteAtlas::Add(const std::string& name, const Image& picture, const Vector4& border) {
    if (name.empty() || picture.Empty()) {
        Log::Error("SpriteAtlas::Add: a sprite needs a name and a picture ('" + name + "')");
        return;
    }
    auto s = std::make_shared<Sprite>();
    s->Name = name;
    s->Tex = Texture::FromImage(picture);
    s->PixelSize = {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
    s->Border = border;
    // Replacing an entry affects later lookups only; whoever already holds the old pointer keeps
    // the old sprite.
    sprites[name] = std::move(s);
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->Name.empty()) {
        Log::Error("SpriteAtlas::Add: a sprite needs a name");
        return;
    }
    // The move is only a cast until the assignment runs, so Name is still readable as the key.
    sprites[sprite->Name] = std::move(sprite);
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : sprites) out.push_back(name);
    return out;
}

}  // namespace hideout
