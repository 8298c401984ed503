// The shared map format (walls, boxes, cylinders, points, lights, sky and fog).
#include "FuzzSupport.h"
#include "gameplay/common/MapReader.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    (void)MapReader::Parse(fuzz::Text(data, size), "maps/fuzz.json", &errors);
    return 0;
}
