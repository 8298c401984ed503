/*
 * Holds the tables of effects and music and turns an entry into a finished signal. Each row pairs
 * its data with a function pointer, and no sound is made until Render calls it. The two Render
 * overloads master differently: effects are cut to the listed length and scaled by peak, while
 * music keeps the length its maker returns and is set by loudness, then limited. In both, the
 * order of the steps matters, because each works on what the previous one left.
 */
#include "SoundList.h"

#include "InterfaceSounds.h"
#include "Loudness.h"
#include "MusicTracks.h"
#include "WorldSounds.h"

namespace hideout::sfx {

namespace {

using I = InterfaceSounds;
using W = WorldSounds;

}  // namespace

// Ids are written by hand and match the row's position, so a new row belongs at the end with the
// next id.
const std::vector<EffectEntry>& SoundList::Effects() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Makers that need an argument are wrapped in lambdas without captures, since only
    // those convert to the plain function pointer in Make.
    static const std::vector<EffectEntry> list{
        {0, "sfx/00_button", false, false, 0.05, "button press: a soft wooden tock", [] { return I::ButtonTock(1.0); }},
        {1, "sfx/01_win_fanfare", false, false, 1.0, "win screen shown: bright C major fanfare", I::WinFanfare},
        {2, "sfx/02_disguise_poof", true, false, 0.35, "a character turns into a prop or box, and back: poof",
         W::DisguisePoof},
        {3, "sfx/03_monster_strike", true, false, 0.5, "monster strikes: growl and swipe", W::MonsterStrike},
        {4, "sfx/04_gates_open", false, false, 0.8, "Survival map starts: clunk, ping and rising whistle",
         I::GatesOpen},
        {5, "sfx/05_collect_pop", true, false, 0.12, "a collector picks an item up: bubbly pop", W::CollectPop},
        {6, "sfx/06_deliver_chime", true, false, 0.4, "a collector delivers items: two-bell chime", W::DeliverChime},
        {7, "sfx/07_spare", false, false, 0.05, "spare: the button tock, lower", [] { return I::ButtonTock(0.8); }},
        {8, "sfx/08_countdown_beep", false, false, 0.08, "countdown tick: clean 1 kHz beep", I::CountdownBeep},
        {9, "sfx/09_lose_wah", false, false, 1.2, "lose screen shown: falling wah-wah", I::LoseWah},
        {10, "sfx/10_confetti", false, false, 0.6, "win screen panel opened: confetti shimmer", I::ConfettiShimmer},
        {11, "sfx/11_pop_in", false, false, 0.15, "win screen, decline button appears: soft pop-in", I::PopIn},
        {12, "sfx/12_stun_pistol", true, false, 0.2, "Stun Pistol shot: light pew", W::StunPistol},
        {13, "sfx/13_foam_blaster", true, false, 0.25, "Foam Blaster shot: soft thwop", W::FoamBlaster},
        {14, "sfx/14_freeze_ray", true, false, 0.4, "Freeze Ray shot: icy zap with crackle", W::FreezeRay},
        {15, "sfx/15_spare", false, false, 0.05, "spare: the button tock, higher", [] { return I::ButtonTock(1.12); }},
        {16, "sfx/16_spare", false, false, 0.05, "spare: the button tock, higher still",
         [] { return I::ButtonTock(1.26); }},
        {17, "sfx/17_spare", false, false, 0.05, "spare: the button tock, low", [] { return I::ButtonTock(0.67); }},
        {18, "sfx/18_monster_stunned", true, false, 0.6, "monster hit by a bullet: zap and dizzy warble",
         W::MonsterStunned},
        {19, "sfx/19_steps_plain", true, true, 0.5, "footsteps, plain floor (loop of two steps)",
         [] { return W::Footsteps(Floor::Plain); }},
        {20, "sfx/20_steps_grass", true, true, 0.5, "footsteps, grass (loop of two steps)",
         [] { return W::Footsteps(Floor::Grass); }},
        {21, "sfx/21_steps_wood", true, true, 0.5, "footsteps, floorboards (loop of two steps)",
         [] { return W::Footsteps(Floor::Wood); }},
        {22, "sfx/22_item_ding", false, false, 0.2, "the Survival player picks an item up: bright ding", I::ItemDing},
        {23, "sfx/23_time_running_out", false, false, 10.0,
         "time running out: ticking that speeds up over a low pulse, a bell at the end", I::TimeRunningOut},
        {24, "sfx/24_lucky_spin", false, false, 5.0, "lucky spin: ratchet clicks slowing down, a final clack",
         I::SpinRatchet},
        {25, "sfx/25_hammer_strike", true, false, 0.35, "seeker strike: whoosh and bonk",
         [] { return W::HammerStrike(false); }},
        {26, "sfx/26_hammer_strike_low", true, false, 0.35, "seeker strike: lower, squeakier bonk",
         [] { return W::HammerStrike(true); }},
        {27, "sfx/27_found_hider", false, false, 0.4, "the player's strike found a hider: ding-ding and squeak",
         I::FoundHider},
        {28, "sfx/28_item_drop", false, false, 0.6, "a Hunt item is dropped: falling whistle and thud",
         I::FallingWhistle},
        {29, "sfx/29_magic_smoke", true, false, 0.5, "a Hunt item is picked up: magic smoke and glint", W::MagicSmoke},
        {30, "sfx/30_coin", false, false, 0.12, "currency gained: coin clink", I::CoinClink},
    };
    return list;
}

const std::vector<MusicEntry>& SoundList::Music() {
    // The tempos are the constants of MusicTracks rather than copies. At 132 BPM, sixteen bars of
    // four beats last about 29.09 s.
    static const std::vector<MusicEntry> list{
        {0, "music/00_menu", MusicTracks::MenuBpm, "menu music: cheerful C major, marimba, bass, pad, shaker",
         MusicTracks::Menu},
        {1, "music/01_match", MusicTracks::MatchBpm, "match music: playful A minor, pizzicato, bass, toms",
         MusicTracks::Match},
    };
    return list;
}

Signal SoundList::Render(const EffectEntry& entry) {
    Signal s = entry.Make();
    // The table decides the length, whatever the maker returned: 0.05 s is 2205 frames, with a
    // longer sound cut and a shorter one padded with silence. A loop gets no fade after the cut,
    // so its sound must already join up at this length.
    s.Resize(Signal::Frames(entry.Seconds));
    // One-shots end on silence; a loop's end runs straight into its start.
    if (!entry.Loop) s.FadeOut(0.003);
    // Comes after the cut and the fade, so the peak is measured on what remains. The target is a
    // gain of about 0.891 for spatial clips and 0.501 for flat ones.
    s.NormalizePeak(entry.Spatial ? SpatialPeakDb : FlatPeakDb);
    return s;
}

// Nothing is cut or faded here: trimming either end would break the loop's seam.
Signal SoundList::Render(const MusicEntry& entry) {
    Signal s = entry.Make();
    // Loudness is set before limiting because the ceiling is an absolute level, and a later gain
    // could lift peaks above it. The limiter only lowers loud samples, so the result can end
    // slightly under the target.
    Loudness::Normalize(s, MusicLufs);
    s.SoftLimit(MusicCeilingDb);
    return s;
}

}  // namespace hideout::sfx
