/*
 * Applies one on/off state to the button, word and mark of an element, and builds the component
 * from its template.
 */
#include "ui/SwitchKesto.h"

#include "platform/core/GameObject.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

void SwitchKesto::Show(bool on) {
    isOn = on;
    // Each of the three parts is optional; a missing one is skipped and the others still change.
    if (auto* button = GetComponent<UIButton>()) button->Colors.Normal = on ? OnColor : OffColor;
    if (UIText* t = stateText.Get()) t->Text = on ? onText : offText;
    if (UIImage* m = mark.Get()) {
        const std::string& sprite = on ? onMark : offMark;
        // An empty sprite name hides the mark and skips the atlas lookup; a later state with a
        // name shows it again.
        m->GetGameObject().SetActive(!sprite.empty());
        if (!sprite.empty()) m->SetSprite(SpriteAtlas::Of(GetWorld()).Get(sprite));
    }
}

void SwitchKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("Switch", {"state", "mark", "onText", "offText", "offMark"}, [](UIComponentSpec& spec) {
        auto* s = spec.Add<SwitchKesto>();
        // "state": "" is a switch without a word (a choice among several).
        if (!(spec.Has("state") && spec.Text("state").value_or("x").empty()))
            s->stateText = spec.ComponentAt<UIText>("state", "State");
        s->mark = spec.ComponentAt<UIImage>("mark", "Mark");
        // Keys left out keep the defaults of the class.
        if (auto v = spec.Text("onText")) s->onText = *v;
        if (auto v = spec.Text("offText")) s->offText = *v;
        if (auto v = spec.Text("offMark")) s->offMark = *v;
    });
}

}  // namespace hideout
