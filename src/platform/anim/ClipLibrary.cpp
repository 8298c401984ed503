/*
 * Stores clips in a map of body styles, each a map from clip name to clip. The built-in library is
 * filled through Add on the first call of Standard and is handed out const. Get returns a shared
 * pointer, so a clip in use survives the replacement of its entry.
 */
#include "platform/anim/ClipLibrary.h"

#include "platform/anim/StandardClips.h"
#include "platform/core/Log.h"

namespace hideout {

const ClipLibrary& ClipLibrary::Standard() {
    // A local static is initialised once, even if several threads call at the same time.
    static const ClipLibrary library = [] {
        ClipLibrary l;
        for (const char* style : {"Humanoid", "Stout"})
            for (auto& c : StandardClips::Character(style)) l.Add(style, std::move(c));
        for (auto& c : StandardClips::Monster()) l.Add("Monster", std::move(c));
        return l;
    }();
    return library;
}

void ClipLibrary::Add(const std::string& style, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::Error("ClipLibrary: a null clip for style '" + style + "' was refused");
        return;
    }
    const std::string name = clip->Name();
    // The first clip of a style also creates the style.
    styles[style][name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> ClipLibrary::Get(const std::string& style, const std::string& name) const {
    auto s = styles.find(style);
    if (s == styles.end()) {
        Log::Error("ClipLibrary: no body style '" + style + "'");
        return nullptr;
    }
    auto c = s->second.find(name);
    if (c == s->second.end()) {
        Log::Error("ClipLibrary: style '" + style + "' has no clip '" + name + "'");
        return nullptr;
    }
    return c->second;
}

// Writes no error line, unlike Get, so it suits asking for an optional clip.
bool ClipLibrary::Has(const std::string& style, const std::string& name) const {
    auto s = styles.find(style);
    return s != styles.end() && s->second.count(name) > 0;
}

// The names come out sorted, as the map is ordered by key.
std::vector<std::string> ClipLibrary::Styles() const {
    std::vector<std::string> out;
    for (const auto& [name, clips] : styles) out.push_back(name);
    return out;
}

std::vector<std::string> ClipLibrary::ClipNames(const std::string& style) const {
    std::vector<std::string> out;
    auto s = styles.find(style);
    if (s != styles.end())
        for (const auto& [name, clip] : s->second) out.push_back(name);
    return out;
}

}  // namespace hideout
