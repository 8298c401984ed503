// The Hunt house: the shared map format plus its rooms and the hunt section, and the layout checks
// that need no built map.
#include "FuzzSupport.h"
#include "data/CatalogueRecords.h"
#include "gameplay/hunt/HuntMapReader.h"
#include "gameplay/hunt/HuntMapValidator.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    if (auto house = HuntMapReader::Parse(fuzz::Text(data, size), "maps/6.json", &errors)) {
        (void)HuntMapValidator::CheckLayout(*house);
        RoomDatabaseZuro rooms;
        rooms.Data.push_back({99, {}});
        (void)HuntMapValidator::CheckRoomRows(*house, &rooms);
        (void)HuntMapValidator::CheckRowsUsed(*house, rooms);
    }
    return 0;
}
