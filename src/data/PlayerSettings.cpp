/*
 * Reads and writes the settings straight through the key-value store and caches nothing. Setters
 * store the value before raising their event, so a listener that asks again gets the new one.
 * Unknown stored values are tolerated on reading and left as they are.
 */
#include "data/PlayerSettings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

KeyValueStore& PlayerSettings::Store() const { return world.Service<PlayerPrefs>().Store(); }

ConsentAnswer PlayerSettings::Consent() const {
    // The asked mark decides first: a consent value stored without it still counts as unanswered.
    if (Store().GetInt(ConsentAskedKey, 0) != 1) return ConsentAnswer::Unanswered;
    return Store().GetInt(ConsentKey, 0) == 1 ? ConsentAnswer::On : ConsentAnswer::Off;
}

void PlayerSettings::SetConsent(bool on) {
    KeyValueStore::Transaction tx(Store());
    Store().SetInt(ConsentKey, on ? 1 : 0);
    Store().SetInt(ConsentAskedKey, 1);
    tx.Commit();
    Log::Info("Consent {}", on ? "on" : "off");
    OnConsentChange.Raise(on);
}

int PlayerSettings::TextSize() const {
    const int stored = Store().GetInt(TextSizeKey, TextSizes[0]);
    // A stored 110 reads as 100, so callers get nothing outside TextSizes.
    return std::find(TextSizes.begin(), TextSizes.end(), stored) != TextSizes.end() ? stored : TextSizes[0];
}

void PlayerSettings::SetTextSize(int percent) {
    if (std::find(TextSizes.begin(), TextSizes.end(), percent) == TextSizes.end()) {
        Log::Error("Text size {} % is not offered (100, 125 or 150); keeping {} %", percent, TextSize());
        return;
    }
    // Compares with the size in effect, not the raw stored number: with 110 stored, asking for 100
    // writes nothing and raises no event.
    if (percent == TextSize()) return;
    Store().SetInt(TextSizeKey, percent);
    OnTextSizeChange.Raise(percent);
}

bool PlayerSettings::IsReducedMotion() const { return Store().GetInt(ReducedMotionKey, 0) == 1; }

void PlayerSettings::SetReducedMotion(bool on) {
    if (on == IsReducedMotion()) return;
    Store().SetInt(ReducedMotionKey, on ? 1 : 0);
    OnReducedMotionChange.Raise(on);
}

OrderedJson PlayerSettings::ToState() const {
    OrderedJson j;
    const ConsentAnswer c = Consent();
    j["consent"] = c == ConsentAnswer::On ? "on" : c == ConsentAnswer::Off ? "off" : "unanswered";
    j["textSize"] = TextSize();
    j["reducedMotion"] = IsReducedMotion();
    return j;
}

}  // namespace hideout
