/*
 * Plays a draw as a strip of tiles running left past fixed anchors, and reports the candidate that
 * stops in the middle. Setup shuffles the candidates and starts Roll, which makes moveTime steps,
 * pauses and calls onComplete. Since the shuffle decides the draw, WinnerId and RollSeconds can be
 * worked out before the strip stops. There is one anchor more than tiles, and the last is where a
 * tile re-enters.
 */
#include "ui/shop/HorizontalSpinControllKesto.h"

#include <algorithm>

#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIImage.h"
#include "ui/shop/ItemIcons.h"

namespace hideout {

namespace {
constexpr float FirstStep = 0.05f, FinalPause = 0.5f;
}

bool HorizontalSpinControllKesto::SetupSkin(const std::vector<int>& ids, std::function<void(int)> callback) {
    return Setup(false, ids, std::move(callback));
}

bool HorizontalSpinControllKesto::SetupBox(const std::vector<int>& ids, std::function<void(int)> callback) {
    return Setup(true, ids, std::move(callback));
}

bool HorizontalSpinControllKesto::Setup(bool box, const std::vector<int>& ids, std::function<void(int)> callback) {
    // Comes before the checks, so a refused Setup also ends the roll in progress. It has to
    // precede the refill of listData, which Roll indexes with a size it read at its start.
    StopRoll();
    // The strip is not defined for no candidates (nothing to show, nothing to win).
    if (ids.empty() || spinItem.empty() || movePos.size() != spinItem.size() + 1) {
        if (!ids.empty()) Log::Error("HorizontalSpin: needs tiles and one more anchor than tiles");
        return false;
    }
    onComplete = std::move(callback);
    listData.clear();
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    ItemIcons::Of(GetWorld()).Ensure();  // the icons are pictures of the items
    SpriteAtlas& atlas = SpriteAtlas::Of(GetWorld());
    for (int id : ids) {
        std::string icon;
        if (data && box && static_cast<size_t>(id) < data->BoxData->Data.size())
            icon = data->BoxData->Data[static_cast<size_t>(id)].ShopIcon.Name;
        else if (data && !box && static_cast<size_t>(id) < data->SkinData->Data.size())
            icon = data->SkinData->Data[static_cast<size_t>(id)].ShopIcon.Name;
        listData.push_back({id, atlas.Get(icon)});
    }
    // The shuffle alone makes the draw random: the steps that follow are always the same.
    Random& random = GetWorld().GetRandom();
    // Swaps each slot, from the last down, with one at or before it. Range must exclude its upper
    // bound, as index i is past the end on the first pass.
    for (size_t i = listData.size(); i > 1; --i)
        std::swap(listData[i - 1], listData[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    const int n = static_cast<int>(listData.size());
    for (size_t i = 0; i < spinItem.size(); ++i)
        if (RollItemControllerKesto* tile = spinItem[i].Get()) {
            const int item = static_cast<int>(i) % n;
            tile->Setup(static_cast<int>(i), item, AnchorPos(static_cast<int>(i)),
                        listData[static_cast<size_t>(item)].Icon);
        }
    curTopId = static_cast<int>(spinItem.size());
    rolling = true;
    roll = StartCoroutine(Roll());
    return true;
}

// Each step shifts the items one anchor to the left, so after s steps anchor p shows item (p + s)
// % n. With 6 anchors, moveTime 40 and 4 candidates that is (3 + 40) % 4 = 3. Returns -1 until a
// Setup has succeeded.
int HorizontalSpinControllKesto::WinnerId() const {
    if (listData.empty()) return -1;
    const int middle = static_cast<int>(movePos.size()) / 2;
    return listData[static_cast<size_t>((middle + moveTime) % static_cast<int>(listData.size()))].Id;
}

Vector2 HorizontalSpinControllKesto::AnchorPos(int index) const {
    const RectTransform* anchor = movePos[static_cast<size_t>(index)].Get();
    return anchor ? anchor->AnchoredPosition : Vector2{0.f};
}

// The wait grows towards the end. For moveTime 50, steps 0 to 20 take 0.05 s, steps 21 to 40 climb
// by 0.01 to 0.25 s, and steps 41 to 49 climb by 0.05 to 0.70 s.
float HorizontalSpinControllKesto::StepSeconds(int step, float previous) const {
    if (step > moveTime - 10) return previous + 0.05f;
    if (step > moveTime - 30) return previous + 0.01f;
    return previous;
}

// Has to start from FirstStep and use StepSeconds just as Roll does, or the two drift apart. For
// moveTime 50 the steps add up to 1.05 + 3.1 + 4.5 s, and the pause makes it 9.15 s.
double HorizontalSpinControllKesto::RollSeconds() const {
    double total = 0;
    float d = FirstStep;
    for (int s = 0; s < moveTime; ++s) total += d = StepSeconds(s, d);
    return total + FinalPause;
}

Routine HorizontalSpinControllKesto::Roll() {
    const int anchors = static_cast<int>(movePos.size());
    const int tiles = static_cast<int>(spinItem.size());
    const int n = static_cast<int>(listData.size());
    float d = FirstStep;
    for (int s = 0; s < moveTime; ++s) {
        d = StepSeconds(s, d);
        for (const auto& handle : spinItem) {
            RollItemControllerKesto* tile = handle.Get();
            if (!tile) continue;
            int k = tile->moveToId - 1;
            if (k < 0) {
                // Off on the left, back on the right with the item `tiles` further on.
                const int item = (tile->itemId + tiles) % n;
                // Placed on the last anchor, then sent to the one before it in this same step, so
                // no tile rests on the last anchor. With 5 tiles and 4 candidates, item 3 comes
                // back as (3 + 5) % 4 = 0.
                tile->Setup(anchors - 1, item, AnchorPos(anchors - 1), listData[static_cast<size_t>(item)].Icon);
                k = anchors - 2;
            }
            tile->MoveToPos(k, AnchorPos(k + 1), AnchorPos(k), d);
        }
        co_await WaitForSecondsRealtime(d);
    }
    co_await WaitForSecondsRealtime(FinalPause);
    // Cleared before the callback, so a StopRoll reached from it does not stop this coroutine in
    // mid-call.
    rolling = false;
    const int middle = anchors / 2;
    for (const auto& handle : spinItem)
        if (RollItemControllerKesto* tile = handle.Get(); tile && tile->moveToId == middle) {
            tile->ScaleUp();
            if (onComplete) onComplete(listData[static_cast<size_t>(tile->itemId)].Id);
            break;
        }
}

// Ends the roll without calling onComplete, so a strip disabled in mid-roll reports no winner.
void HorizontalSpinControllKesto::StopRoll() {
    if (rolling) StopCoroutine(roll);
    rolling = false;
}

void HorizontalSpinControllKesto::OnDisable() { StopRoll(); }

void HorizontalSpinControllKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("HorizontalSpin", {"moveTime", "tiles", "anchors"}, [](UIComponentSpec& spec) {
        auto* strip = spec.Add<HorizontalSpinControllKesto>();
        if (auto v = spec.Number("moveTime")) strip->moveTime = std::max(1, static_cast<int>(*v));
        for (GameObject* go : spec.ElementsAt("tiles")) {
            auto* tile = go->AddComponent<RollItemControllerKesto>();
            if (Transform* icon = go->transform.Find("Icon"))
                tile->skinIcon = icon->GetGameObject().GetComponent<UIImage>();
            strip->spinItem.emplace_back(tile);
        }
        for (GameObject* go : spec.ElementsAt("anchors"))
            strip->movePos.emplace_back(go->GetComponent<RectTransform>());
        if (strip->movePos.size() != strip->spinItem.size() + 1) spec.Error("needs one more anchor than tiles");
        // From this many steps on, every tile has gone round at least once: the one starting
        // furthest right, on anchor tiles - 1, re-enters on the last of them.
        if (strip->moveTime < static_cast<int>(strip->spinItem.size()))
            spec.Error("'moveTime' must be at least the number of tiles");
    });
}

}  // namespace hideout
