/*
 * Runs a panel's slides and turns presses away while one is under way. Both slides set the lock
 * first and release it in the effect's completion callback, or at once when BindEffect found no
 * effect.
 */
#include "ui/BasePopupMenu.h"

#include "services/SoundManager.h"
#include "ui/PopupEffectControllerKesto.h"

namespace hideout {

void BasePopupMenu::BindEffect() { effect = FindElement<PopupEffectControllerKesto>("Panel"); }

void BasePopupMenu::SlideIn() {
    isAnimRuning = true;
    if (!effect) {
        isAnimRuning = false;
        return;
    }
    // A handle rather than `this`, since the screen may be gone when the effect finishes.
    Handle<BasePopupMenu> self(this);
    effect->OpenPopup([self] {
        if (self) self->isAnimRuning = false;
    });
}

void BasePopupMenu::SlideOut(std::function<void()> then) {
    isAnimRuning = true;
    Handle<BasePopupMenu> self(this);
    auto done = [self, then = std::move(then)] {
        if (!self) return;
        if (then)
            then();
        else
            self->Close();
        self->isAnimRuning = false;
    };
    if (effect)
        effect->ClosePopup(done);
    else
        done();
}

bool BasePopupMenu::Accept() {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    return true;
}

}  // namespace hideout
