// A Survival map: the shared map format plus its gates and drop-off points, and the layout checks
// that need no built map.
#include "FuzzSupport.h"
#include "gameplay/survival/SurvivalMapReader.h"
#include "gameplay/survival/SurvivalMapValidator.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    if (auto map = SurvivalMapReader::Parse(fuzz::Text(data, size), "maps/1.json", &errors))
        (void)SurvivalMapValidator::CheckLayout(*map);
    return 0;
}
