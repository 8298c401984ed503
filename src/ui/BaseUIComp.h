#pragma once
// The common base of screens and of the widgets that live inside them. It has no state; it gives
// them one way to bind to their elements by name path below their own object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hideout {

class BaseUIComp : public Component {
public:
    // The component T on the element at `path` ("TopBar/CoinText") below this object; null, with
    // an error line naming this object and the path, when the element or the component is missing.
    template <class T>
    T* FindElement(const std::string& path) const;

protected:
    void ReportMissing(const std::string& path, const char* what) const;
};

template <class T>
T* BaseUIComp::FindElement(const std::string& path) const {
    Transform* t = GetTransform().Find(path);
    if (!t) {
        ReportMissing(path, "no element");
        return nullptr;
    }
    T* c = t->GetGameObject().GetComponent<T>();
    if (!c) ReportMissing(path, "the element lacks the component");
    return c;
}

}  // namespace hideout
