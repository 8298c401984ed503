// The monster model: its attack effect on the clip events, the second attack, no revival.
#include "ModelsFixture.h"
#include "gameplay/models/BotModelControllerZuro.h"

namespace hideout::test {
namespace {

// Takes monster models from a small pool of one jelly blob and one clank bot, and checks how clip
// events reach the attack effect and the listener. Take returns a model already set up and
// listened to, so the tests read what it forwarded from the fixture's events list. Tests of clips
// and states step the world and let the animator run; the tests of the effect switch call
// OnAnimationEvent directly and need no frames.
constexpr int kClankBot = 16;  // two attacks
constexpr int kJellyBlob = 15;

class MonsterModel : public ModelsFixture {
protected:
    void SetUp() override {
        pool = &MakePool({{kJellyBlob, "MonsterJellyBlob", 1}, {kClankBot, "MonsterClankBot", 1}});
    }
    BotModelControllerZuro& Take(int id) {
        auto* m = pool->GetPoolObject<BotModelControllerZuro>(id);
        EXPECT_NE(m, nullptr);
        m->Setup();
        Listen(*m);
        return *m;
    }
    PoolManagerZuro* pool = nullptr;
};

TEST_F(MonsterModel, TheAttackEffectPlaysFromStartEffectToEndEffect) {
    BotModelControllerZuro& m = Take(kClankBot);
    ParticleSystem& effect = *m.ExtraEffect().front();
    Frames(1);
    m.SetAnimation(0, AnimationState::Attack);
    bool playedDuringAttack = false;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // The list only grows during this loop, so both flags stay true once set. The frames
        // between them are the window in which the effect must be seen emitting at least once;
        // every frame after it must be without emission.
        const bool started = std::find(events.begin(), events.end(), "StartEffect") != events.end();
        const bool ended = std::find(events.begin(), events.end(), "EndEffect") != events.end();
        if (started && !ended) playedDuringAttack = playedDuringAttack || effect.IsEmitting();
        if (ended) EXPECT_FALSE(effect.IsEmitting());
    }
    EXPECT_TRUE(playedDuringAttack);
    // The whole list is compared, so the order counts, and so does a second swing within the 90
    // frames (1.5 s), which would add entries.
    EXPECT_EQ(events, (std::vector<std::string>{"StartEffect", "PlayAttackSFX", "Attack", "EndEffect", "EndAttack"}));
}

TEST_F(MonsterModel, WithTheEffectTurnedOffStartEffectIsNeitherPlayedNorForwarded) {
    BotModelControllerZuro& m = Take(kClankBot);
    ParticleSystem& effect = *m.ExtraEffect().front();
    m.TurnOffEffect();
    EXPECT_FALSE(m.IsPlayEffect());
    m.OnAnimationEvent("StartEffect");
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(events.empty());
    m.TurnOnEffect();
    m.OnAnimationEvent("StartEffect");
    EXPECT_TRUE(effect.IsEmitting());
    // EndAttack alone stops the effect here: no EndEffect was raised, as happens when a swing is
    // cut short.
    m.OnAnimationEvent("EndAttack");
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_EQ(events, (std::vector<std::string>{"StartEffect", "EndAttack"}));
}

TEST_F(MonsterModel, WithoutEffectsEveryEventIsStillForwarded) {
    BotModelControllerZuro& m = Take(kJellyBlob);
    m.SetExtraEffect({});
    LogCapture log;
    m.TurnOffEffect();
    // With an empty effect list the switch stays on. Otherwise the StartEffect below would be
    // swallowed, as it is for a monster that has an effect.
    EXPECT_TRUE(m.IsPlayEffect()) << "nothing to turn off";
    for (const char* e : {"StartEffect", "Attack", "EndEffect", "EndAttack"}) m.OnAnimationEvent(e);
    EXPECT_EQ(events, (std::vector<std::string>{"StartEffect", "Attack", "EndEffect", "EndAttack"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MonsterModel, OnlyAMonsterWithTwoAttacksTakesTheSecond) {
    struct Case {
        int Pool;
        int EquipType;
    };
    for (const Case& c : {Case{kClankBot, 1}, Case{kJellyBlob, 0}}) {
        BotModelControllerZuro& m = Take(c.Pool);
        // Asks for the second attack: the clank bot goes to EquipType 1, the jelly blob stays at
        // 0.
        m.ExtraSetup(0, {1});
        EXPECT_EQ(m.GetAnimator()->GetInteger("EquipType"), c.EquipType) << c.Pool;
        m.ExtraSetup(3, {1});  // other types do nothing
        EXPECT_EQ(m.GetAnimator()->GetInteger("EquipType"), c.EquipType) << c.Pool;
        m.Setup();
        EXPECT_EQ(m.GetAnimator()->GetInteger("EquipType"), 0) << "a set-up starts from the first attack";
    }
}

TEST_F(MonsterModel, ARevivalIsAnErrorAndChangesNothing) {
    BotModelControllerZuro& m = Take(kJellyBlob);
    Frames(1);
    m.SetAnimation(0, AnimationState::Die);
    Frames(30);
    LogCapture log;
    m.OnRevival();
    EXPECT_TRUE(log.ContainsError("OnRevival is ignored"));
    // Die is a latch: the Idle request is dropped, and the half second that follows gives a wrong
    // transition time to show.
    m.SetAnimation(0, AnimationState::Idle);
    Frames(30);
    EXPECT_EQ(m.CurrentAnimationState(), AnimationState::Die);
    EXPECT_TRUE(m.GetAnimator()->IsInState("Die"));
    // Only a new set-up brings a monster back.
    m.Setup();
    Frames(30);
    EXPECT_EQ(m.CurrentAnimationState(), AnimationState::Idle);
    EXPECT_TRUE(m.GetAnimator()->IsInState("Idle"));
}

}  // namespace
}  // namespace hideout::test
