/*
 * Connects two buttons to the slide of the base menu: Awake binds them, Init slides the panel in,
 * and either press slides it out once Accept() agrees.
 */
#include "ui/RateUIControllerKesto.h"

#include "data/UIConfigKesto.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/StaticClass.h"

namespace hideout {

void RateUIControllerKesto::Awake() {
    BindEffect();
    rateButton = FindElement<ButtonScaleKesto>("Panel/Card/RateButton");
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/CloseButton");
    if (rateButton)
        rateButton->OnClick.Add(*this, [this] {
            if (!Accept()) return;
            // Comes after the Accept() check, so an ignored press neither asks for a rating nor
            // records one.
            StaticClass::RateApp(GetWorld());
            SlideOut();
        });
    if (closeButton)
        closeButton->OnClick.Add(*this, [this] {
            if (Accept()) SlideOut();
        });
}

void RateUIControllerKesto::Init(const InitParams& /*initParams*/) { SlideIn(); }

void RateUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::Rate);
    stage.Advance(0.8);
}

}  // namespace hideout
