/*
 * Keeps a list of ad requests, each with the frame it was made in and the answers that came back,
 * and turns it into JSON. Ask joins the two halves: it stores the request, then hands the ad
 * manager a callback that carries the entry's index.
 */
#include "services/AdAnswerLog.h"

#include "platform/core/World.h"
#include "services/AdManager.h"

namespace hideout {

void AdAnswerLog::Ask(AdManager& ads, World& world, AdShowKind kind, const std::string& placement) {
    // Stored before the show call, because ShowRewardedVideo answers at once when no video is
    // ready and the entry must exist by then.
    const size_t index = Request(kind, placement, world.GetTime().FrameCount());
    // The log lives in the manager that calls back, so it outlives every callback.
    auto note = [this, &world, index](OrderedJson answer) {
        Answer(index, world.GetTime().FrameCount(), std::move(answer));
    };
    if (kind == AdShowKind::Rewarded)
        ads.ShowRewardedVideo(placement, [note](bool granted) { note(granted); });
    else
        ads.ShowFull(placement, [note] { note(nullptr); });
}

size_t AdAnswerLog::Request(AdShowKind kind, std::string placement, int64_t frame) {
    entries.push_back({kind, std::move(placement), frame, {}});
    // Entries are only appended, so an index stays right when the vector reallocates; a reference
    // would not.
    return entries.size() - 1;
}

void AdAnswerLog::Answer(size_t index, int64_t frame, OrderedJson answer) {
    if (index < entries.size()) entries[index].Answers.emplace_back(frame, std::move(answer));
}

OrderedJson AdAnswerLog::ToJson() const {
    OrderedJson out = OrderedJson::array();
    for (const Entry& e : entries) {
        OrderedJson got = OrderedJson::array();
        for (const auto& [frame, answer] : e.Answers) got.push_back({{"frame", frame}, {"answer", answer}});
        // A closed interstitial and an unanswered request both give a null "answer"; "answered"
        // tells them apart.
        const bool answered = !e.Answers.empty();
        out.push_back({{"kind", std::string(AdShowKindName(e.Kind))},
                       {"placement", e.Placement},
                       {"frame", e.Frame},
                       {"answered", answered},
                       {"answer", answered ? e.Answers.front().second : OrderedJson(nullptr)},
                       {"answerFrame", answered ? OrderedJson(e.Answers.front().first) : OrderedJson(nullptr)},
                       {"answers", std::move(got)}});
    }
    return out;
}

}  // namespace hideout
