#pragma once
// The pool settings as data (assets/data/pools.json): for each pool id, in order and without
// holes, the registry name of its template, how many copies are made in advance and, for
// templates that return themselves, their recycle time.
//
//   {"Pools": [
//     {"Id": 0, "Prefab": "BotCollector", "InitNum": 10, "About": "Survival bot collector"},
//     {"Id": 27, "Prefab": "Afterimage", "InitNum": 40, "RecycleTime": 0.3, "About": "..."}
//   ]}
//
// CheckIds makes sure every id the game's code uses and every id a catalogue names has a row.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogues.h"

namespace hideout {

class Resources;

struct PoolTableRow {
    int Id = 0;
    std::string Prefab;
    int InitNum = 0;
    // Seconds before an auto-recycling template returns itself; none keeps the template's own.
    std::optional<float> RecycleTime;
    std::string About;
};

class PoolTable {
public:
    static constexpr const char* ResourceName = "data/pools";
    // Ids the code takes by number: bots, monsters, Hunt bots, props and item, the spawn and
    // pick-up effects, the afterimages.
    static constexpr std::array<int, 9> FixedIds = {0, 1, 5, 6, 7, 8, 25, 26, 27};
    static constexpr int AfterimagePool = 27;

    PoolTable() = default;
    explicit PoolTable(std::vector<PoolTableRow> rows) : rows(std::move(rows)) {}

    // None with the problems in `errors` (also logged) when the text is not a valid table.
    static std::optional<PoolTable> Parse(std::string_view text, std::vector<std::string>& errors,
                                          const std::string& source = "pools.json");
    static std::optional<PoolTable> Load(const Resources& resources, std::vector<std::string>& errors);

    const std::vector<PoolTableRow>& Rows() const { return rows; }
    int Count() const { return static_cast<int>(rows.size()); }
    bool Has(int id) const { return id >= 0 && id < Count(); }
    // Null for an id without a row.
    const PoolTableRow* Row(int id) const { return Has(id) ? &rows[static_cast<size_t>(id)] : nullptr; }

    // One message per id without a row: the fixed ids, then every pool id a catalogue names
    // (skins, boxes, disguise objects, modes' items, guns' bullets, monster looks).
    std::vector<std::string> CheckIds(const Catalogues& catalogues) const;

private:
    std::vector<PoolTableRow> rows;
};

}  // namespace hideout
