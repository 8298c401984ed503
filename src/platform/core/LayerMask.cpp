/*
 * Layer names live in one table shared by the whole process, and lookups and masks follow whatever
 * SetName last stored there.
 */
#include "platform/core/LayerMask.h"

namespace hideout {

namespace {
std::array<std::string, LayerMask::Count>& Names() {
    // Filled on the first call, so it is ready however early it is used.
    static std::array<std::string, LayerMask::Count> names = [] {
        std::array<std::string, LayerMask::Count> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings; with just the built-in names, an empty name would
    // otherwise match layer 3.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < Count; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    // An unknown name gives -1, which Bit turns into 0. Layers 4 and 5 give 16 | 32 = 48.
    for (const char* n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace hideout
