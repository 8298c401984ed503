#pragma once
// A component that writes every lifecycle call it gets into a shared journal, "name:Call".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hideout::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(Journal* j, std::string tag) : journal(j), tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

    Journal* journal = nullptr;
    std::string tag;

private:
    void Note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};

// Entries of the journal that match `suffix` (e.g. ":Update"), in order.
inline std::vector<std::string> Only(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

}  // namespace hideout::test
