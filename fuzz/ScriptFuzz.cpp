// Automation scripts: every command line, and the checks of expect and until run on a small tree.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/automation/Script.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Script script = Script::Parse(fuzz::Text(data, size), "fuzz.txt");
    nlohmann::ordered_json tree;
    tree["progress"]["NumCoin"] = 300;
    tree["progress"]["UserName"] = "Username07";
    tree["progress"]["SkinUnlockData"] = {1, 0, 1};
    tree["log"] = nlohmann::ordered_json::array({{{"error", false}, {"text", "storage: opened"}}});
    for (const ScriptCommand& c : script.Commands()) {
        if (c.Kind == CommandKind::Clock) fuzz::Check(std::fabs(c.Seconds) <= Script::MaxClockOffsetSeconds);
        if (c.Check) (void)c.Check->Evaluate(tree);
    }
    for (const ScriptError& e : script.Errors()) (void)script.Describe(e);
    return 0;
}
