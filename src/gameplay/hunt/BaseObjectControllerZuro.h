#pragma once
// Base of everything that can stand in a Hunt room: the props that dress the rooms (pool 7), and
// later the hider and seeker bots and the player. It knows which room it is in from the room
// trigger volumes (layer 14) it is inside: every frame while it plays it counts in the room whose
// position is nearest among those volumes, and moves itself from one room's list to the other's
// when that changes.
//
// The object needs a solid collider on its own object (the props' capsule), since trigger calls
// reach only the components of the collider's own object.
//
//   prop->Setup(objectId, spot, room, {});   // dressed as disguise object `objectId`
//   prop->OnStartPlay();                     // room tracking on
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class BoxModelControllerZuro;
class CharacterModelControllerZuro;
class Collider;
class GameObject;
class RoomControllerZuro;

// One value of Setup's extra list (a bot's name, its avoidance priority).
using ObjectSetupParam = std::variant<int, float, std::string>;
using ObjectSetupParams = std::vector<ObjectSetupParam>;

class BaseObjectControllerZuro : public PoolableObjectControllerZuro {
public:
    BaseObjectControllerZuro() = default;
    BaseObjectControllerZuro(const BaseObjectControllerZuro& other) = default;

    // The disguise-object id shown (an index into "ObjectDatabase"); below 0 for a character in
    // its own shape.
    virtual int CurObjectId() const { return curObjectId; }
    // Props: dress as disguise object `modelId` at `spawnPos` in `startRoom` (extraParm unused).
    virtual void Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
                       const ObjectSetupParams& extraParm);
    // Takes part in the match: room tracking runs from now on.
    virtual void OnStartPlay() { isPlaying = true; }
    // A strike reached it: a prop is unharmed.
    virtual void OnHit() {}
    // A hider touched a pick-up item: whether this object takes it. Props never do; hider bots
    // and a hider player do.
    virtual bool CollectItem() { return false; }
    // Seeker bots, and the player while a seeker: a room leaves them out of its strike targets.
    virtual bool CountsAsSeeker() const { return false; }

    // Back to the pool: the box model goes back too, the room is forgotten. Nothing on a free
    // instance (RecycleAll calls it on every one).
    void TurnOffObject() override;

    // The room check: the nearest room among the volumes the object is inside, or none.
    void CheckRoom();

    bool IsPlaying() const { return isPlaying; }
    RoomControllerZuro* CurInRoom() const;
    // The current room's id, -1 when in none.
    int CurRoomId() const;
    BoxModelControllerZuro* ObjectModel() const;
    // The room volumes the object is inside, by the volume's instance id, in the order entered.
    size_t InRoomVolumeCount() const { return inRoomCollider.size(); }
    // Where a character model goes (editor-set; the object itself when unset).
    void SetModelParent(GameObject* parent);
    GameObject* ModelParent() const;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The room a room volume belongs to: the controller on the volume's object or, failing that,
    // on its parent; none when the volume is not on the room layer.
    static RoomControllerZuro* RoomOfVolume(const Collider& volume);

protected:
    // Adds the room's own volume to the volumes the object is inside (set-up in a start room).
    void EnterStartRoom(RoomControllerZuro* startRoom);
    // Returns the box model to its pool and forgets it.
    void DropObjectModel();
    // Takes the box model of disguise object `objectId` from the pool, puts it under the model
    // parent dressed as that object at BonusMapObjectScale, and notes the id; none (with an
    // error line) for an unknown object or an empty pool.
    BoxModelControllerZuro* PutOnObjectModel(int objectId);
    // A character's disguise, on or off: off returns the prop model and shows `character`;
    // on puts a random disguise object on and hides `character`. Returns whether the object is
    // disguised afterwards (still itself when no object could be put on).
    bool SwapDisguise(bool disguised, CharacterModelControllerZuro* character);

    Handle<GameObject> modelParent;
    Handle<BoxModelControllerZuro> objectModelController;
    // Kept in the order entered: on equal distances the room entered first wins.
    std::vector<std::pair<int64_t, Handle<RoomControllerZuro>>> inRoomCollider;
    Handle<RoomControllerZuro> curInRoom;
    int curObjectId = -1;
    bool isPlaying = false;
};

}  // namespace hideout
