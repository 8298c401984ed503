/*
 * Keeps the playback state of audio sources in frame time and mirrors it onto device channels
 * whenever a device is open. A source registers to get a channel, and StartVoice marks it playing
 * and, with a device, decodes its clip through LoadSamples. Tick then moves the time, ends or
 * wraps voices and hands the ones still playing to ApplyMix, which works out gain and position.
 * Clips from LoadClip and CreateClip carry only their parsed format at first; the decoded chunk
 * comes later and is dropped when the device closes, while the clip itself stays usable.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hideout {

namespace fs = std::filesystem;

namespace {

// Float sums of frame steps fall a hair short of the clip's length; this keeps a clip of 30
// frames ending on the 30th (seconds).
constexpr double kEndSlack = 1e-6;

// Low byte first, as WAV fields are little-endian: 0x1234 goes out as 34 12. Bits above the low 16
// are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 0x00010002 becomes 02 00 01 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters without a terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A 16-bit mono PCM WAV file in memory.
std::vector<uint8_t> MonoWav(std::span<const int16_t> samples, int frequency) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 and not 44: 100 samples make
    // 200 data bytes, a size of 236 and a file of 244.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the format chunk's body: the six fields that follow, up to the "data" tag.
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<uint32_t>(frequency));
    // Bytes per second, at two bytes per mono sample: 44100 Hz gives 88200.
    PutU32(out, static_cast<uint32_t>(frequency) * 2);
    // Bytes per sample frame, then bits per sample; both must agree with the byte rate above.
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

// The first `limit` bytes of a file (all of it by default); `size` is the whole file's.
bool ReadFile(const fs::path& path, std::vector<uint8_t>& out, uint64_t* size = nullptr, uint64_t limit = UINT64_MAX) {
    // Opening at the end makes tellg give the file's length; the read position goes back to the
    // start before reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff total = in.tellg();
    if (total < 0) return false;
    if (size) *size = static_cast<uint64_t>(total);
    // Cutting the request to the file's length keeps a short file from hitting its end and
    // counting as a failure: with a limit of 4096, a file of 900 bytes asks for 900.
    const auto n = static_cast<std::streamoff>(std::min<uint64_t>(static_cast<uint64_t>(total), limit));
    out.resize(static_cast<size_t>(n));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), n);
    // A read that comes up short sets the stream's fail state, so the result is false even though
    // `out` already has its full size.
    return static_cast<bool>(in);
}

// Enough of a WAV file for its headers: the format chunk and the data chunk's header come first
// in every file the game makes (bytes).
constexpr uint64_t kWavHeaderBytes = 4096;

// The error_code overload makes a missing or unreadable folder a plain "no" and not an exception.
bool HasIndex(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / AudioSystem::IndexFile, ec);
}

}  // namespace

AudioSystem::AudioSystem(World& w) : world(w) {
    mixer.AddGroup(MusicGroup, MusicParameter);
    mixer.AddGroup(SfxGroup, SfxParameter);
    // The callback holds `this`, so the hook must not outlive the system; the destructor removes
    // it by this handle.
    hook = world.AddPhaseHook(
        Phase::Animation, [this] { Tick(world.GetTime().UnscaledDeltaTimeD()); }, HookOrder);
}

// The hook goes first, so no further Tick is called. Clips can outlive the system through their
// shared pointers, so their chunks are freed here and not left to them.
AudioSystem::~AudioSystem() {
    world.RemovePhaseHook(hook);
    CloseDevice();
}

// --- the device ----------------------------------------------------------------------------

AudioOutput AudioSystem::OpenDevice(bool dummyFallback) {
    // An open device is kept as it is, whatever `dummyFallback` says this time.
    if (device.IsOpen()) return device.Output();
    if (device.Open(dummyFallback) == AudioOutput::None) return AudioOutput::None;
    // Sources may have taken channels while no device was open, so all of them are allocated
    // before anything plays.
    device.AllocateChannels(ChannelCount());
    // Samples are decoded when a clip is first played; the loops already going need theirs now.
    for (AudioSource* s : sources) {
        // A negative value means the channel's volume is unknown; Tick answers it with a forced
        // push.
        s->pushedVolume = -1;
        if (s->playing && s->Loop && s->playingClip && LoadSamples(*s->playingClip)) {
            device.Play(s->channel, s->playingClip->chunk, true);
            s->deviceLoop = true;
            // A paused loop is started and then held, so that a later ResumeVoice has something to
            // resume.
            if (s->paused) device.Pause(s->channel);
        }
        ApplyMix(*s, true);
    }
    return device.Output();
}

void AudioSystem::CloseDevice() {
    if (!device.IsOpen()) return;
    // Channels play straight from the chunks' memory, so they are halted before any chunk is
    // freed. The sources' playing state is left alone and goes on in frame time.
    for (AudioSource* s : sources) device.Halt(s->channel);
    for (auto& [name, clip] : clips) {
        AudioDevice::FreeChunk(clip->chunk);
        // With the pointer null, LoadSamples decodes the clip again after the next OpenDevice.
        clip->chunk = nullptr;
    }
    // Clips made from samples are not in the name cache; this list is how their chunks are found.
    for (auto& clip : madeClips) {
        AudioDevice::FreeChunk(clip->chunk);
        clip->chunk = nullptr;
    }
    device.Close();
}

// --- clips ---------------------------------------------------------------------------------

void AudioSystem::SetClipFolder(fs::path folder) {
    // Clips already cached keep their old content under their names; only names not loaded yet are
    // looked up here.
    clipFolder = std::move(folder);
    clipFolderKnown = true;
}

const fs::path& AudioSystem::ClipFolder() {
    if (!clipFolderKnown) {
        // The search runs once. A change of the asset root after this point goes unnoticed.
        clipFolder = FindClipFolder(world.GetResources().Root());
        clipFolderKnown = true;
    }
    return clipFolder;
}

fs::path AudioSystem::FindClipFolder(const fs::path& assetRoot) {
    // A non-empty variable wins without a check for the index; an empty one counts as unset.
    if (const char* env = std::getenv("HIDEOUT_AUDIO"); env && *env) return env;
    if (HasIndex(assetRoot / "audio")) return assetRoot / "audio";
    std::error_code ec;
    // Linux's link to the running program. Where it cannot be read, the search above the
    // executable is skipped.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Walks upwards and stops before the root: /a/build/bin/game tries /a/build/bin/audio,
        // /a/build/audio, then /a/audio.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (HasIndex(dir / "audio")) return dir / "audio";
    }
    // Returned even without an index, so LoadClip's error line can still name a folder.
    return assetRoot / "audio";
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
    // The key is the name as written, so "hit" and "hit.wav" become two clips. Failures are not
    // cached: a missing name is searched for and logged on each call.
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    const fs::path rel(name);
    bool climbs = name.empty() || rel.is_absolute();
    // Any ".." part refuses the name, even one like "a/../b" that would end up inside the folder.
    for (const auto& part : rel) climbs = climbs || part == "..";
    if (climbs) {
        Log::Error("audio: refusing the clip name '{}'", name);
        return nullptr;
    }
    const fs::path folder = ClipFolder();
    std::error_code ec;
    // The first candidate that exists decides: if it fails, the others are not tried. Extensions
    // are appended, not swapped, so "step.1" looks for "step.1.wav".
    for (const fs::path& candidate : {folder / rel, folder / (name + ".wav"), folder / (name + ".ogg")}) {
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A WAV file's length is in its headers: the samples are read when the clip first plays.
        std::vector<uint8_t> bytes;
        uint64_t size = 0;
        if (!ReadFile(candidate, bytes, &size, kWavHeaderBytes)) {
            Log::Error("audio: cannot read the clip {}", candidate.string());
            return nullptr;
        }
        std::string headerError;
        // Failure here is not final and its text is dropped: the whole file then goes to MakeClip,
        // which reports its own error.
        if (auto info = AudioFileInfo::ParseWavStart(bytes, size, headerError)) {
            auto clip = std::make_shared<AudioClip>(name, *info);
            clip->file = candidate;
            clips.emplace(name, clip);
            return clip;
        }
        // Reads again only when the first read was cut: a file of 3000 bytes is already complete,
        // one of 50000 is not.
        if (size > bytes.size() && !ReadFile(candidate, bytes)) {
            Log::Error("audio: cannot read the clip {}", candidate.string());
            return nullptr;
        }
        auto clip = MakeClip(name, std::move(bytes), candidate);
        if (clip) clips.emplace(name, clip);
        return clip;
    }
    Log::Error("audio: no clip '{}' in {}", name, folder.string());
    return nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::CreateClip(std::string name, std::span<const int16_t> samples, int frequency) {
    // Checked before MonoWav casts the rate to unsigned, where -1 would become a huge number.
    if (frequency < 1) {
        Log::Error("audio: the clip '{}' needs a positive sample rate", name);
        return nullptr;
    }
    // The samples are wrapped as a WAV so they take the same parse and decode path as files. The
    // empty path marks the clip as made in memory.
    auto clip = MakeClip(std::move(name), MonoWav(samples, frequency), {});
    if (clip) madeClips.push_back(clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::MakeClip(std::string name, std::vector<uint8_t> bytes, fs::path file) {
    std::string error;
    const auto info = AudioFileInfo::Parse(bytes, error);
    if (!info) {
        Log::Error("audio: the clip '{}' cannot be played: {}", name, error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), *info);
    clip->file = std::move(file);
    // File clips are read again when they first play; clips made in memory keep their bytes.
    if (clip->file.empty()) clip->bytes = std::move(bytes);
    return clip;
}

bool AudioSystem::LoadSamples(AudioClip& clip) {
    // Decodes at most once per open device. A clip that failed stays failed, so a broken one is
    // logged once and not at every play.
    if (clip.chunk || !device.IsOpen() || clip.failed) return clip.chunk != nullptr;
    std::vector<uint8_t> fileBytes;
    if (!clip.file.empty() && !ReadFile(clip.file, fileBytes)) {
        Log::Error("audio: cannot read the clip {}", clip.file.string());
        clip.failed = true;
        return false;
    }
    std::string error;
    clip.chunk = device.LoadChunk(clip.file.empty() ? clip.bytes : fileBytes, clip.info, error);
    if (!clip.chunk) {
        Log::Error("audio: the clip '{}' cannot be decoded: {}", clip.name, error);
        clip.failed = true;
    }
    clip.sampleBytes = AudioDevice::ChunkBytes(clip.chunk);
    return clip.chunk != nullptr;
}

// --- sources and listeners -----------------------------------------------------------------

void AudioSystem::Register(AudioSource& s) {
    // The lowest free channel is reused: with 0 and 2 taken, the next source gets 1, and the count
    // grows only when none is free.
    auto free = std::find(channelUsed.begin(), channelUsed.end(), false);
    if (free == channelUsed.end()) {
        channelUsed.push_back(true);
        s.channel = ChannelCount() - 1;
        device.AllocateChannels(ChannelCount());
    } else {
        *free = true;
        s.channel = static_cast<int>(free - channelUsed.begin());
    }
    sources.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) {
    auto it = std::find(sources.begin(), sources.end(), &s);
    // A second call must stop here: the channel may already belong to another source, which would
    // be cut off.
    if (it == sources.end()) return;
    sources.erase(it);
    // Halted before the channel is marked free, so its next owner does not inherit the sound.
    device.Halt(s.channel);
    if (s.channel >= 0 && s.channel < ChannelCount()) channelUsed[static_cast<size_t>(s.channel)] = false;
    s.playing = false;
}

void AudioSystem::Add(AudioListener& l) {
    l.enableOrder = ++listenerCounter;
    listeners.push_back(&l);
}

void AudioSystem::Remove(AudioListener& l) { std::erase(listeners, &l); }

// The listener added last wins, and removing it hands over to the next latest: with orders 1, 2
// and 3, losing 3 makes 2 active. Null when there is none.
AudioListener* AudioSystem::ActiveListener() const {
    AudioListener* best = nullptr;
    for (AudioListener* l : listeners)
        if (!best || l->enableOrder > best->enableOrder) best = l;
    return best;
}

void AudioSystem::StartVoice(AudioSource& s) {
    // Clip must be set before this call, as it is dereferenced below and in Tick. The copy lets
    // Tick notice when Clip is swapped during play.
    s.playingClip = s.Clip;
    s.playing = true;
    s.paused = false;
    // The first Tick clears this flag instead of adding its step, so a new voice spends its first
    // frame at time 0.
    s.fresh = true;
    s.time = 0;
    s.deviceLoop = s.Loop;
    // Without samples the voice still counts as playing and runs through its length silently.
    if (!device.IsOpen() || !LoadSamples(*s.playingClip)) {
        ApplyMix(s, true);
        return;
    }
    // A 3D source starts muted and is turned up once its position is on the channel (playing a
    // channel takes its old position effect off), so it never blips from the centre.
    const bool spatial = s.SpatialBlend > 0.f;
    if (spatial) device.SetVolume(s.channel, 0);
    s.pushedVolume = -1;
    device.Play(s.channel, s.playingClip->chunk, s.Loop);
    ApplyMix(s, true);
}

void AudioSystem::PauseVoice(AudioSource& s) { device.Pause(s.channel); }

void AudioSystem::ResumeVoice(AudioSource& s) { device.Resume(s.channel); }

// Leaves the source registered and its channel reserved, which lets Tick call this while looping
// over the sources.
void AudioSystem::StopVoice(AudioSource& s) {
    s.playing = false;
    s.paused = false;
    s.fresh = false;
    s.time = 0;
    device.Halt(s.channel);
}

void AudioSystem::ApplyMix(AudioSource& s, bool force) {
    const AudioListener* listener = ActiveListener();
    if (listener) {
        const Transform& lt = listener->GetTransform();
        s.spatial = AudioMath::Spatialize(s.SpatialBlend, s.MinDistance, s.MaxDistance, s.GetTransform().Position(),
                                          lt.Position(), lt.Rotation());
    } else {
        s.spatial = {};
    }
    const float group = s.Output ? s.Output->Gain() : 1.f;
    const float level = std::clamp(s.Volume, 0.f, 1.f) * group;
    // Worked out even when nothing sounds, as State reports it. Volume 0.8 with a group gain of
    // 1.5 gives 1.2, capped to 1; an attenuation of 0.5 then makes it 0.5.
    s.appliedGain = std::min(level, 1.f) * s.spatial.Attenuation;
    if (!device.IsOpen() || !s.playing) return;
    // Leaves attenuation out, because SetPosition already passes the distance to the channel;
    // using it here too would apply the roll-off twice.
    const int volume = AudioMath::ChannelVolume(level);
    if (force || s.spatial != s.pushedSpatial) {
        device.SetPosition(s.channel, s.spatial.Angle, AudioMath::DistanceByte(s.spatial.Attenuation));
        s.pushedSpatial = s.spatial;
    }
    if (force || volume != s.pushedVolume) {
        device.SetVolume(s.channel, volume);
        s.pushedVolume = volume;
    }
}

void AudioSystem::Tick(double seconds) {
    for (AudioSource* s : sources) {
        // A swapped or cleared Clip ends the voice; the new clip does not start by itself.
        if (s->playing && s->Clip != s->playingClip) StopVoice(*s);
        if (!s->playing) continue;
        if (!s->paused) {
            if (s->fresh)
                s->fresh = false;
            else
                s->time += seconds;
            const double length = s->playingClip->LengthD();
            if (s->time + kEndSlack >= length) {
                // A clip without length stops even when looping, since fmod by zero below would
                // give NaN.
                if (!s->Loop || length <= 0) {
                    StopVoice(*s);
                    continue;
                }
                // Keeps the overshoot: at length 2, time 2.05 wraps to 0.05, and so does 4.05. A
                // time of 1.9999999 counts as the end and would wrap just below zero, which max
                // lifts to 0.
                s->time = std::max(0.0, std::fmod(s->time + kEndSlack, length) - kEndSlack);
                // Loop was turned on while it played once: the device loops from here on.
                if (!s->deviceLoop && device.IsOpen() && s->playingClip->chunk) {
                    device.Play(s->channel, s->playingClip->chunk, true);
                    s->deviceLoop = true;
                    // Playing the channel again takes its position effect off, so the ApplyMix
                    // below must push everything anew.
                    s->pushedVolume = -1;
                }
            }
        }
        ApplyMix(*s, s->pushedVolume < 0);
    }
}

AudioState AudioSystem::State() const {
    AudioState st;
    st.Output = std::string(AudioOutputName(device.Output()));
    st.Driver = device.Driver();
    st.Channels = ChannelCount();
    st.HasListener = ActiveListener() != nullptr;
    for (const auto& g : mixer.Groups()) st.Groups.push_back({g->Name, g->Parameter, g->VolumeDb, g->Gain()});
    for (const AudioSource* s : sources) {
        AudioSourceState ss;
        const GameObject& go = s->GetGameObject();
        ss.Object = go.Name();
        if (const Transform* p = go.transform.Parent()) ss.Parent = p->GetGameObject().Name();
        ss.Clip = s->Clip ? s->Clip->Name() : "";
        ss.Group = s->Output ? s->Output->Name : "";
        ss.Channel = s->channel;
        ss.Playing = s->IsPlaying();
        ss.Paused = s->IsPaused();
        ss.Loop = s->Loop;
        ss.Time = s->Time();
        // Length comes from the assigned Clip, which can differ from the one playing until the
        // next Tick.
        ss.Length = s->Clip ? s->Clip->Length() : 0.f;
        ss.Volume = s->Volume;
        ss.SpatialBlend = s->SpatialBlend;
        // Gain and angle are those of the last ApplyMix, so a volume changed since then shows in
        // Volume first.
        ss.Gain = s->appliedGain;
        ss.Angle = s->spatial.Angle;
        st.Sources.push_back(std::move(ss));
    }
    return st;
}

}  // namespace hideout
