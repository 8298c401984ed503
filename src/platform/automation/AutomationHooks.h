#pragma once
// What the automation driver asks of the rest of the game. The app and later modules fill the
// slots; an empty slot has a documented fallback, so scripts run against any subset of the game.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hideout {

enum class TapStatus { Ok, NotFound, Hidden, NotInteractable };

struct TapResult {
    TapStatus Status = TapStatus::Ok;
    // Why it failed, shown in the script report ("no button named ShopButton under HomeUI").
    std::string Message;
};

struct ScreenshotResult {
    bool Ok = false;
    std::string Message;
};

// What the stand-in ad network does with the next ad it is asked for.
enum class AdOutcome { Complete, Close, Fail, Click, NoFill };

// Script words: "complete", "close", "fail", "click", "nofill".
std::string_view AdOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);

// Which ad a script asks the ad service for, as a screen would (`ads rewarded|full PLACEMENT`).
enum class AdShowKind { Rewarded, Full };

// Script words: "rewarded", "full".
std::string_view AdShowKindName(AdShowKind kind);
std::optional<AdShowKind> AdShowKindFromName(std::string_view name);

struct AdShowResult {
    bool Ok = true;
    // Why the request could not be made, shown in the script report.
    std::string Message;
};
// What a command the game added to the script language did (Script's GameCommands).
struct GameCommandResult {
    bool Ok = true;
    // Why it failed, shown in the script report.
    std::string Message;
};

// "ok", "not found", "hidden", "not interactable".
std::string_view TapStatusName(TapStatus status);

struct AutomationHooks {
    // Presses the UI element at a path of names ("HomeUI/ShopButton").
    // Empty: every tap fails as NotFound, "no user interface is loaded".
    std::function<TapResult(const std::string& path)> Tap;
    // Renders the current frame offscreen into a PNG file (absolute path).
    // Empty: fails with "no renderer".
    std::function<ScreenshotResult(const std::filesystem::path& file)> Screenshot;
    // Tells the stand-in ad network how the next ad ends.
    // Empty: the driver keeps the outcome (ScriptDriver::NextAd, state tree automation.nextAd).
    std::function<void(AdOutcome)> AdNext;
    // Asks the ad service for a rewarded video or an interstitial at a placement; the service
    // records the answer its callback gets (the state tree's ads.answers).
    // Empty: the command fails, "no ad service".
    std::function<AdShowResult(AdShowKind kind, const std::string& placement)> ShowAd;
    // Runs a command the game added to the language, its words as written (the command word
    // first). Empty: the command fails, "the game runs no such command here".
    std::function<GameCommandResult(const std::vector<std::string>& words)> Game;
    // Called when the script says quit, before the driver finishes.
    std::function<void()> Quit;
};

}  // namespace hideout
