#pragma once
// The base of every screen. The screen manager loads a screen from its template on first
// opening, keeps it, and on each opening calls Init with the new parameters (so a screen resets
// itself fully in Init). Close hides it; screens that animate out override Close and call the
// base at the end.
#include <string>

#include "ui/BaseUIComp.h"
#include "ui/InitParams.h"
#include "ui/UILayer.h"

namespace hideout {

class BaseUIMenu : public BaseUIComp {
public:
    // The layer the screen lives on (from its template).
    hideout::UILayer UILayer = hideout::UILayer::Menu;
    // The name it was loaded under; set by the manager after the first Init.
    std::string UIID;

    virtual void Init(const InitParams& initParams);
    // Makes the screen's object inactive.
    virtual void Close();
    // Closes this screen as the screen manager does (its Close runs and its first entry leaves
    // the opened list); only its Close when there is no manager.
    void CloseThroughManager();
    virtual void OnBackClick();

    // True while a pop-up effect of this screen slides its panel: button handlers ignore the
    // press then (they start with `if (isAnimRuning || IsPopupMoving()) return;`).
    bool IsPopupMoving() const;
};

}  // namespace hideout
