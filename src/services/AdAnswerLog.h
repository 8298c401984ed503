#pragma once
// What the automation driver asked of the ad service (`ads rewarded|full PLACEMENT`) and every
// answer each request got, with its frame, for the state tree's ads.answers. A request answered
// more than once would show it: exactly one answer per request is the rule.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/AutomationHooks.h"
#include "platform/storage/Json.h"

namespace hideout {

class AdManager;
class World;

class AdAnswerLog {
public:
    // Asks `ads` for the ad as a screen would and records the request and every answer.
    void Ask(AdManager& ads, World& world, AdShowKind kind, const std::string& placement);

    // Notes a request made at `frame`; returns its index for Answer.
    size_t Request(AdShowKind kind, std::string placement, int64_t frame);
    // `answer`: true or false for a rewarded video, null for an interstitial.
    void Answer(size_t index, int64_t frame, OrderedJson answer);

    // [{"kind", "placement", "frame", "answered", "answer", "answerFrame", "answers": [...]}]
    OrderedJson ToJson() const;

private:
    struct Entry {
        AdShowKind Kind = AdShowKind::Rewarded;
        std::string Placement;
        int64_t Frame = 0;
        std::vector<std::pair<int64_t, OrderedJson>> Answers;  // frame, answer
    };
    std::vector<Entry> entries;
};

}  // namespace hideout
