#pragma once
// Named clips grouped by body style ("Humanoid", "Stout", "Monster"...). Standard() holds the
// built-in clips of StandardClips; content can make its own library or add to a copy.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace hideout {

class ClipLibrary {
public:
    // The built-in clips, made once for the process.
    static const ClipLibrary& Standard();

    // Replaces a clip of the same name in that style.
    void Add(const std::string& style, std::shared_ptr<const AnimationClip> clip);
    // Null (and an error line) when the style or the clip is unknown.
    std::shared_ptr<const AnimationClip> Get(const std::string& style, const std::string& name) const;
    bool Has(const std::string& style, const std::string& name) const;
    std::vector<std::string> Styles() const;
    std::vector<std::string> ClipNames(const std::string& style) const;

private:
    std::map<std::string, std::map<std::string, std::shared_ptr<const AnimationClip>>> styles;
};

}  // namespace hideout
