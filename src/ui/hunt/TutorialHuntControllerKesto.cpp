#include "ui/hunt/TutorialHuntControllerKesto.h"

#include <algorithm>
#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/World.h"
#include "platform/ui/UITouchHole.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/ScreenSampleStage.h"
#include "ui/hunt/GameplayHuntUIControllerKesto.h"

namespace hideout {

void TutorialHuntControllerKesto::Awake() {
    for (int i = 0;; ++i) {
        const std::string page = "Page" + std::to_string(i);
        Transform* t = GetTransform().Find(page);
        if (!t) break;
        tutorialStep.emplace_back(&t->GetGameObject());
        PageParts p;
        // Every page takes the touches except over the attack button, darkens the rest and points at it.
        if (auto* dim = FindElement<RectTransform>(page + "/Dim"))
            p.Hole = dim->GetGameObject().AddComponent<UITouchHole>();
        p.Pointer = FindElement<RectTransform>(page + "/Pointer");
        const char* sides[] = {"Below", "Above", "Left", "Right"};
        for (int k = 0; k < 4; ++k) p.Shade[k] = FindElement<RectTransform>(page + "/Shade/" + sides[k]);
        parts.push_back(p);
    }
}

RectTransform* TutorialHuntControllerKesto::Target() const {
    const CanvasManager* canvas = CanvasManager::Ins;
    auto* hud =
        canvas ? dynamic_cast<GameplayHuntUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::GameplayHunt)) : nullptr;
    if (!hud || !hud->attackButton) return nullptr;
    return hud->attackButton->GetComponent<RectTransform>();
}

void TutorialHuntControllerKesto::Init(const InitParams& params) {
    const int page = ParamInt(params, 0);
    for (size_t i = 0; i < tutorialStep.size(); ++i)
        if (GameObject* g = tutorialStep[i].Get()) g->SetActive(static_cast<int>(i) == page);
    BaseUIMenu::Init(params);
    FollowTarget();
    GetWorld().GetTime().SetTimeScale(0.f);
}

void TutorialHuntControllerKesto::LateUpdate() { FollowTarget(); }

void TutorialHuntControllerKesto::FollowTarget() {
    RectTransform* target = Target();
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    // Canvas units from screen pixels, measured on this stretched screen.
    const UIRect screen = self->WorldRect();
    const Vector2 units = self->RectSize();
    const float scale = units.x > 0 ? screen.Width / units.x : 1.f;
    UIRect hole{screen.X + screen.Width * 0.5f, screen.Y, 0, 0};  // none: all shaded
    if (target) hole = target->WorldRect();
    const float x0 = (hole.X - screen.X) / scale, y0 = (hole.Y - screen.Y) / scale;
    const float x1 = x0 + hole.Width / scale, y1 = y0 + hole.Height / scale;
    // Below and above span the width; left and right fill the band beside the button.
    const UIRect pieces[4] = {
        {0, 0, units.x, y0}, {0, y1, units.x, units.y - y1}, {0, y0, x0, y1 - y0}, {x1, y0, units.x - x1, y1 - y0}};
    for (PageParts& p : parts) {
        if (UITouchHole* h = p.Hole.Get()) h->Hole = target;
        for (int k = 0; k < 4; ++k)
            if (RectTransform* rt = p.Shade[k].Get()) {
                rt->AnchoredPosition = {pieces[k].X, pieces[k].Y};
                rt->SizeDelta = {std::max(0.f, pieces[k].Width), std::max(0.f, pieces[k].Height)};
            }
        if (RectTransform* pointer = p.Pointer.Get()) {
            pointer->GetGameObject().SetActive(target != nullptr);
            if (target) pointer->SetWorldPosition(hole.Center());
        }
    }
}

void TutorialHuntControllerKesto::Close() {
    if (!GetGameObject().ActiveSelf()) return;  // closed already: the step moves on once
    GetWorld().GetTime().SetTimeScale(1.f);
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins)
        progress->SetTutorialStep(progress->TutorialStep() + 1);
    BaseUIMenu::Close();
}

void TutorialHuntControllerKesto::Sample(ScreenSampleStage& stage) {
    auto* hud = dynamic_cast<GameplayHuntUIControllerKesto*>(stage.Open(UIConfigKesto::GameplayHunt, UIParams{}));
    if (hud) {
        hud->OnPlayerChooseRole(TeamZuro::Seeker);
        hud->OnHiderFound(10, 2);
        hud->OnStartGame();
        hud->OnGameplayCountDown(52);
    }
    stage.Open(UIConfigKesto::Tutorial, UIParams{0});
    stage.Advance(0.4);
}

}  // namespace hideout
