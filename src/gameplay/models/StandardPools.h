#pragma once
// The pool manager as the game's main scene has it: the pool table of assets/data/pools.json
// with every template the registry knows (register yours first). Rows whose template this program
// does not make stay empty pools, listed in one ordinary log line (not an error: a scene that
// shows models only needs the model pools).
//
//     PoolManagerZuro* pools = StandardPools::Create(world);   // built one pool a frame from now
#include "gameplay/models/PoolManagerZuro.h"

namespace hideout {

class World;

class StandardPools {
public:
    // A new object "Pools" carrying the manager; null (with an error line) when the table does not
    // load.
    static PoolManagerZuro* Create(World& world);
};

}  // namespace hideout
