#pragma once
// The player's own settings beyond the sound switches, kept in the key-value store like them and
// read from it on every question (so a change made anywhere is seen everywhere at once):
//
//   "IsConsentOn"      1: personalised ads and analytics allowed; 0: ads are asked for without
//                      personalisation and no analytics event leaves the game except the record
//                      of the choice itself
//   "IsConsentAsked"   1 once the player has answered (the profile screen asks once). Until then
//                      ads are not personalised and analytics events wait, unsent, for the answer
//   "TextSize"         text size in percent, one of TextSizes (100 by default; anything else
//                      reads as 100); every screen's text follows it (UIPreferences)
//   "IsReducedMotion"  1: pop-ups fade instead of sliding, the wheel and flying currency shorten,
//                      decorative loops and screen shakes stay still
//
// A world service. Each change is written at once (consent and its "asked" mark together) and
// announced by its event, which the ad and analytics services and the screen manager follow.
#include <array>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/storage/Json.h"

namespace hideout {

class KeyValueStore;

enum class ConsentAnswer { Unanswered, On, Off };

class PlayerSettings : public WorldService {
public:
    static constexpr const char* ConsentKey = "IsConsentOn";
    static constexpr const char* ConsentAskedKey = "IsConsentAsked";
    static constexpr const char* TextSizeKey = "TextSize";
    static constexpr const char* ReducedMotionKey = "IsReducedMotion";
    static constexpr std::array<int, 3> TextSizes{100, 125, 150};

    explicit PlayerSettings(World& world) : world(world) {}

    ConsentAnswer Consent() const;
    // Answered, and yes.
    bool IsConsentOn() const { return Consent() == ConsentAnswer::On; }
    bool IsConsentAsked() const { return Consent() != ConsentAnswer::Unanswered; }
    // The player's answer (the profile screen's question or the settings switch): saved with the
    // "asked" mark in one write, and announced even when it repeats the old answer.
    void SetConsent(bool on);

    int TextSize() const;
    // Refused with an error line unless it is one of TextSizes.
    void SetTextSize(int percent);
    float TextScale() const { return static_cast<float>(TextSize()) / 100.f; }

    bool IsReducedMotion() const;
    void SetReducedMotion(bool on);

    Event<bool> OnConsentChange;
    Event<int> OnTextSizeChange;
    Event<bool> OnReducedMotionChange;

    // {"consent": "unanswered" | "on" | "off", "textSize", "reducedMotion"} for the state tree.
    OrderedJson ToState() const;

private:
    KeyValueStore& Store() const;
    World& world;
};

}  // namespace hideout
