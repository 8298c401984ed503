#pragma once
// A dotted path into the state tree: names separated by dots, list items by [i].
//   progress.NumCoin   progress.SkinUnlockData[3]   ui.layers.Popup   log[-1].text
// A negative index counts from the end of the list (-1 is the last item).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hideout {

class StatePath {
public:
    // None (and `error` set) for an empty name, an unclosed bracket or an index that is not a
    // whole number.
    static std::optional<StatePath> Parse(std::string_view text, std::string& error);

    const std::string& Text() const { return text; }
    // The first name: the provider the path reads from.
    const std::string& Root() const { return segments.front().Name; }

    // The value at the path, or null with `whyMissing` saying where the path stops existing.
    const nlohmann::ordered_json* Find(const nlohmann::ordered_json& tree, std::string* whyMissing = nullptr) const;

private:
    struct Segment {
        std::string Name;  // empty for an index
        long long Index = 0;
        bool IsIndex = false;
    };
    StatePath() = default;

    std::string text;
    std::vector<Segment> segments;
};

}  // namespace hideout
