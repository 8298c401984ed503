#pragma once
// The start-up parameters a screen is opened with: a list of values of mixed types (an int, a
// currency, a callback, a list of ids...), or none at all. None and an empty list are different
// things to some screens, hence the optional:
//
//     canvas.OpenUI(UIConfigKesto::Setting, UIParams{std::any(1)});           // [1]
//     canvas.OpenUI(UIConfigKesto::GameplayHunt, UIParams{});                  // [] (empty)
//     canvas.OpenUI(UIConfigKesto::Home);                                      // none
//     canvas.OpenUI(UIConfigKesto::SkinRoll,
//                   UIParams{std::function<void(int)>(onRolled), 0, std::vector<int>{3, 7}});
//
// Screens read them with Param<T>(params, index): a pointer to the value when it is there and of
// that exact type, else null.
#include <any>
#include <optional>
#include <vector>

namespace hideout {

using UIParams = std::vector<std::any>;
using InitParams = std::optional<UIParams>;

template <class T>
const T* Param(const InitParams& params, size_t index) {
    if (!params || index >= params->size()) return nullptr;
    return std::any_cast<T>(&(*params)[index]);
}

// The int at `index`, or `fallback` when it is missing or not an int.
inline int ParamInt(const InitParams& params, size_t index, int fallback = 0) {
    const int* v = Param<int>(params, index);
    return v ? *v : fallback;
}

}  // namespace hideout
