// The data files beside the catalogues: the pool table and the materials.
#include "FuzzSupport.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/PoolTable.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> errors;
    if (auto table = PoolTable::Parse(text, errors)) {
        for (int id = -1; id <= table->Count(); ++id) fuzz::Check(table->Has(id) == (table->Row(id) != nullptr));
    }
    (void)MaterialTable::Parse(text, errors);
    return 0;
}
