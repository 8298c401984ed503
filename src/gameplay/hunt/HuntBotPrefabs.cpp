/*
 * Assembles the two bot templates and registers their builders by name. Each builder creates a
 * root, adds the shared character parts, then the agent, the mover and the effects, and adds the
 * controller last, when the parts it must be handed exist. The controller gets its links and
 * tuning values here by plain assignment, so a new part has to be both created and assigned in the
 * builder.
 */
#include "gameplay/hunt/HuntBotPrefabs.h"

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/ObjectLookAtCameraControllerZuro.h"
#include "gameplay/common/WorldMarkers.h"
#include "gameplay/common/WorldMoveEffectControllerZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/HuntChatBubble.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"

namespace hideout {

namespace {

// The speed passed in is also written to the controller's moveSpeed by both builders; change the
// constant rather than one of the two places.
NavMeshAgent* AddAgent(GameObject& root, float speed) {
    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->Speed = speed;
    agent->Acceleration = 30.f;
    agent->AngularSpeed = 720.f;
    agent->Radius = HuntBotPrefabs::AgentRadius;
    agent->Height = HuntBotPrefabs::AgentHeight;
    return agent;
}

}  // namespace

// Names() repeats these strings by hand, so adding or renaming a prefab means editing both.
void HuntBotPrefabs::RegisterAll(PrefabRegistry& registry) {
    registry.Register("HiderBot", &HuntBotPrefabs::HiderBot);
    registry.Register("SeekerBot", &HuntBotPrefabs::SeekerBot);
}

std::vector<std::string> HuntBotPrefabs::Names() { return {"HiderBot", "SeekerBot"}; }

HuntBotPrefabs::CharacterParts HuntBotPrefabs::AddCharacterParts(World& world, GameObject& root, int layer) {
    CharacterParts parts;
    root.SetLayer(layer);
    // Centred at half its height, 1.6 m, so the 3.2 m capsule stands on the root's origin.
    root.AddComponent<CapsuleCollider>(Vector3{0.f, CapsuleHeight * 0.5f, 0.f}, CapsuleRadius, CapsuleHeight);
    parts.ModelParent = world.CreateGameObject("Model", &root.transform);
    parts.Name = WorldMarkers::NameLabel(world, root.transform, "", NameHeight, 0.5f);
    parts.Name->GetGameObject().SetActive(false);

    GameObject* bubble = world.CreateGameObject("Bubble", &root.transform);
    bubble->transform.SetLocalPosition({0.f, BubbleHeight, 0.f});
    // The text sits on its own child because two things drive the transforms: HuntChatBubble
    // scales the parent, while the look-at component turns the text to the camera.
    GameObject* textObject = world.CreateGameObject("Text", &bubble->transform);
    auto* text = textObject->AddComponent<WorldText>();
    text->Size = 0.4f;
    text->MaxWidth = 5.f;
    text->Background = true;
    text->BackgroundColor = {1.f, 1.f, 1.f, 0.92f};
    text->TextColor = Color::Hex(0x1D2230);
    text->OnTop = true;
    textObject->AddComponent<ObjectLookAtCameraControllerZuro>();
    parts.Bubble = bubble->AddComponent<HuntChatBubble>();
    parts.Bubble->commentText = text;
    // Switched off only after the wiring is done; HuntChatBubble::Show switches it on, and IsShown
    // reads this same flag.
    bubble->SetActive(false);
    return parts;
}

// Takes the settings by value, so turning PlayOnAwake off changes this copy and not the caller's
// preset.
ParticleSystem* HuntBotPrefabs::Effect(World& world, Transform& parent, const std::string& name, ParticleSettings look,
                                       float height) {
    look.PlayOnAwake = false;
    GameObject* go = world.CreateGameObject(name, &parent);
    go->transform.SetLocalPosition({0.f, height, 0.f});
    return go->AddComponent<ParticleSystem>(look);
}

GameObject* HuntBotPrefabs::HiderBot(World& world) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate("HiderBot");
    const CharacterParts parts = AddCharacterParts(world, *root, GameLayers::Collector);
    AddAgent(*root, HiderSpeed);
    auto* obstacle = root->AddComponent<NavMeshObstacle>();
    obstacle->Radius = ObstacleRadius;
    obstacle->Height = CapsuleHeight;
    obstacle->Center = {0.f, CapsuleHeight * 0.5f, 0.f};
    obstacle->CarveOnlyStationary = false;
    // Starts disabled because the bot begins by walking, and a hole carved around it would lie
    // under its own agent. It is meant for the time the bot stands on a spot.
    obstacle->SetEnabled(false);
    auto* mover = root->AddComponent<BotMoveControllerZuro>();
    ParticleSystem* poof = Effect(world, root->transform, "Poof", ParticlePresets::SmokePuff(), 1.2f);
    ParticleSystem* death = Effect(world, root->transform, "Death", ParticlePresets::StarPop(), 1.4f);
    WorldMoveEffectControllerZuro* arrow = WorldMarkers::BoosterArrow(world, root->transform);

    auto* bot = root->AddComponent<HiderBotControllerZuro>();
    bot->SetModelParent(parts.ModelParent);
    bot->moveController = mover;
    bot->playerName = parts.Name;
    bot->textBox = parts.Bubble;
    // Disguise puff first, death sparkle second: only their place in the list tells them apart.
    bot->effect = {poof, death};
    bot->boosterArrow = arrow;
    bot->moveSpeed = HiderSpeed;
    bot->runChance = HiderRunChance;
    return root;
}

GameObject* HuntBotPrefabs::SeekerBot(World& world) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate("SeekerBot");
    const CharacterParts parts = AddCharacterParts(world, *root, GameLayers::Seeker);
    AddAgent(*root, SeekerSpeed);
    auto* mover = root->AddComponent<BotMoveControllerZuro>();
    ParticleSystem* sparks = Effect(world, root->transform, "Sparks", ParticlePresets::HitSparks(), 1.f);

    auto* bot = root->AddComponent<SeekerBotControllerZuro>();
    bot->SetModelParent(parts.ModelParent);
    bot->moveController = mover;
    bot->playerName = parts.Name;
    bot->textBox = parts.Bubble;
    bot->effect = {sparks};
    // At full speed a hider running straight away gains 1.5 m each second (9 against 7.5), so from
    // 2 m apart it passes the 10 m sight range after about 5.3 seconds.
    bot->moveSpeed = SeekerSpeed;
    bot->attackRange = SeekerAttackRange;
    bot->seeRange = SeekerSeeRange;
    return root;
}

}  // namespace hideout
