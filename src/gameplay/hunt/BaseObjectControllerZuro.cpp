/*
 * Gives a hunt object its disguise model from the pool and keeps track of the room it stands in.
 * Trigger reports only maintain inRoomCollider, the list of room volumes the object is inside.
 * While isPlaying is set, Update turns that list into one current room, the nearest, and moves the
 * object from the old room's list to the new one's. TurnOffObject undoes both parts, so the object
 * goes back without a disguise or a room.
 */
#include "gameplay/hunt/BaseObjectControllerZuro.h"

#include <algorithm>
#include <limits>

#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshLibrary.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"

namespace hideout {

void BaseObjectControllerZuro::Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
                                     const ObjectSetupParams&) {
    GetTransform().SetPosition(spawnPos);
    curInRoom = startRoom;
    curObjectId = modelId;
    EnterStartRoom(startRoom);

    DropObjectModel();  // a second Setup without a return in between
    PutOnObjectModel(modelId);
}

// Overwrites the model handle without returning what it held, so callers must arrive bare: Setup
// drops the old model first, and SwapDisguise gets here only when told there is no disguise.
BoxModelControllerZuro* BaseObjectControllerZuro::PutOnObjectModel(int objectId) {
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (!data || !data->ObjectData) {
        Log::Error("BaseObjectControllerZuro: no disguise objects loaded, '" + GetGameObject().Name() + "' stays bare");
        return nullptr;
    }
    const auto& rows = data->ObjectData->Data;
    if (objectId < 0 || static_cast<size_t>(objectId) >= rows.size()) {
        Log::Error("BaseObjectControllerZuro: ObjectDatabase has no row " + std::to_string(objectId));
        return nullptr;
    }
    const BoxDataZuro& row = rows[static_cast<size_t>(objectId)];
    PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins;
    auto* model = pool ? pool->GetPoolObject<BoxModelControllerZuro>(row.PoolObjectId) : nullptr;
    if (!model) return nullptr;  // the pool said why
    GameObject* parent = ModelParent();
    model->GetTransform().SetParent(&parent->transform, false);
    // A pooled model can still carry the placement of its last use, so it is zeroed under the new
    // parent.
    model->GetTransform().SetLocalPosition(Vector3{0.f});
    model->GetTransform().SetLocalRotation(math::Identity);
    ModelDresser::Dress(*model, row, MaterialTable::Of(GetWorld()), MeshLibrary::Standard());
    model->TurnOnOff(true);
    model->GetTransform().SetLocalScale(Vector3{GameplayConstantZuro::BonusMapObjectScale});
    // Recorded only once everything has worked; the early returns leave the handle and curObjectId
    // as they were.
    objectModelController = model;
    curObjectId = objectId;
    return model;
}

// A toggle: takes whether a disguise is on now and returns whether one is on afterwards. With true
// it always returns false; with false it returns true only if a model was put on.
bool BaseObjectControllerZuro::SwapDisguise(bool disguised, CharacterModelControllerZuro* character) {
    if (disguised) {
        DropObjectModel();
        curObjectId = -1;
        if (character) character->TurnOnOffRender(true);
        return false;
    }
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    const BoxDataZuro* row = nullptr;
    // The row comes back through the reference. It stays null when no data is loaded, and the test
    // below then stops before the -1 is used.
    const int id = data ? data->GetRandomObjectData(row) : -1;
    if (!row || !PutOnObjectModel(id)) return false;  // nothing to put on: it stays itself
    // Hidden only after the disguise is in place, so a failed change never leaves the character
    // invisible.
    if (character) character->TurnOnOffRender(false);
    return true;
}

void BaseObjectControllerZuro::TurnOffObject() {
    // A second call on an object already returned does nothing.
    if (IsFree()) return;
    PoolableObjectControllerZuro::TurnOffObject();
    isPlaying = false;
    // Off its room's list too: a returned object is no strike target any more.
    if (RoomControllerZuro* room = curInRoom.Get()) room->RemoveObject(this);
    curInRoom.Reset();
    DropObjectModel();
    inRoomCollider.clear();
}

void BaseObjectControllerZuro::DropObjectModel() {
    if (BoxModelControllerZuro* model = objectModelController.Get()) model->TurnOffObject();
    objectModelController.Reset();
}

void BaseObjectControllerZuro::EnterStartRoom(RoomControllerZuro* startRoom) {
    inRoomCollider.clear();
    if (!startRoom) return;
    // Enters the start room's volume ahead of any trigger report. With an empty list, the first
    // CheckRoom would take the object out of its room again. When the real report comes,
    // OnTriggerEnter finds the key known and adds no second entry.
    if (const Collider* volume = startRoom->Volume()) inRoomCollider.emplace_back(volume->GetInstanceID(), startRoom);
}

void BaseObjectControllerZuro::Update() {
    // Trigger reports are still collected while the object is not playing, so the list is up to
    // date when play begins.
    if (isPlaying) CheckRoom();
}

void BaseObjectControllerZuro::CheckRoom() {
    // Volumes of rooms destroyed meanwhile (a map unloaded) are forgotten.
    std::erase_if(inRoomCollider, [](const auto& entry) { return !entry.second; });
    // Inside no volume the object belongs to no room, and CurRoomId() answers -1.
    if (inRoomCollider.empty()) {
        if (RoomControllerZuro* room = curInRoom.Get()) room->RemoveObject(this);
        curInRoom.Reset();
        return;
    }
    const Vector3 here = GetTransform().Position();
    RoomControllerZuro* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Volumes can overlap, as at a doorway: 3 m from one room's origin and 5 m from another's, the
    // object counts in the first. On a tie the volume entered earlier wins, since only a smaller
    // distance replaces the best.
    for (const auto& [id, room] : inRoomCollider) {
        const float d = math::Distance(room->GetTransform().Position(), here);
        if (d < best) {
            best = d;
            nearest = room.Get();
        }
    }
    // Staying in the same room ends here, so the rooms' lists change only on a real move.
    if (curInRoom.Get() == nearest) return;
    if (RoomControllerZuro* room = curInRoom.Get()) room->RemoveObject(this);
    curInRoom = nearest;
    // nearest is set by now: the list was not empty, and entries of destroyed rooms were erased
    // before the loop.
    nearest->AddObject(this);
}

// The room component may sit on the volume's own object or on its direct parent; higher ancestors
// are not searched.
RoomControllerZuro* BaseObjectControllerZuro::RoomOfVolume(const Collider& volume) {
    const GameObject& go = volume.GetGameObject();
    if (go.Layer() != GameLayers::Room) return nullptr;
    if (auto* room = go.GetComponent<RoomControllerZuro>()) return room;
    if (const Transform* parent = go.transform.Parent())
        return parent->GetGameObject().GetComponent<RoomControllerZuro>();
    return nullptr;
}

void BaseObjectControllerZuro::OnTriggerEnter(Collider& other) {
    RoomControllerZuro* room = RoomOfVolume(other);
    if (!room) return;
    // Entries are keyed by volume, not by room. A room made of two volumes can appear twice, and
    // leaving one of them keeps the object in the room through the other.
    const int64_t key = other.GetInstanceID();
    const bool known =
        std::any_of(inRoomCollider.begin(), inRoomCollider.end(), [key](const auto& e) { return e.first == key; });
    if (!known) inRoomCollider.emplace_back(key, room);
}

void BaseObjectControllerZuro::OnTriggerExit(Collider& other) {
    // The volume may have just been destroyed (a map unloaded): its layer can still be read, its
    // components cannot, so the key alone decides.
    if (other.GetGameObject().Layer() != GameLayers::Room) return;
    const int64_t key = other.GetInstanceID();
    // Only the list changes here; the room itself is left at the next CheckRoom.
    std::erase_if(inRoomCollider, [key](const auto& e) { return e.first == key; });
}

RoomControllerZuro* BaseObjectControllerZuro::CurInRoom() const { return curInRoom.Get(); }

int BaseObjectControllerZuro::CurRoomId() const {
    const RoomControllerZuro* room = curInRoom.Get();
    return room ? room->RoomId() : -1;
}

BoxModelControllerZuro* BaseObjectControllerZuro::ObjectModel() const { return objectModelController.Get(); }

void BaseObjectControllerZuro::SetModelParent(GameObject* parent) { modelParent = parent; }

// Falls back to the object itself when no parent was set or the one set is gone, so models always
// have somewhere to hang.
GameObject* BaseObjectControllerZuro::ModelParent() const {
    GameObject* parent = modelParent.Get();
    return parent ? parent : &GetGameObject();
}

}  // namespace hideout
