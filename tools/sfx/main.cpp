// hideout_sfx OUT_DIR [--report]
// Synthesises every sound of the game into OUT_DIR as WAV files (sfx/NN_name.wav,
// music/NN_name.wav) and writes OUT_DIR/sounds.json, the index the game reads clips from by id.
// The index is written last, so its presence means the set is complete. Same input, same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "SoundList.h"
#include "WavFile.h"

using namespace hideout::sfx;
namespace fs = std::filesystem;

namespace {

// Wraps text as a JSON string, putting a backslash before quotes and backslashes: a"b becomes
// "a\"b". Other characters pass through unchanged, so the text must hold no line breaks or other
// control characters.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Fixed at four decimals, so 0.35 is written as 0.3500.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Keeps a clip's name with its samples, so that effects and music can share one list for writing.
struct Rendered {
    std::string Clip;
    Signal Sound;
};

// Builds the index as one string, writes it to a temporary file and renames that into place, so a
// reader does not meet a half-written sounds.json. Entries keep the order of SoundList, and the
// last of each array goes without a comma.
bool WriteIndex(const fs::path& dir, std::string& error) {
    std::string json = "{\n  \"Sfx\": [\n";
    const auto& effects = SoundList::Effects();
    for (size_t i = 0; i < effects.size(); ++i) {
        const EffectEntry& e = effects[i];
        json += "    {\"Id\": " + std::to_string(e.Id) + ", \"Clip\": " + Quote(e.Clip) +
                ", \"Mode\": " + Quote(e.Spatial ? "3D" : "flat") + ", \"Loop\": " + (e.Loop ? "true" : "false") +
                ", \"Seconds\": " + Number(e.Seconds) + ", \"Description\": " + Quote(e.Description) + "}" +
                (i + 1 < effects.size() ? ",\n" : "\n");
    }
    json += "  ],\n  \"Music\": [\n";
    const auto& music = SoundList::Music();
    for (size_t i = 0; i < music.size(); ++i) {
        const MusicEntry& m = music[i];
        json += "    {\"Id\": " + std::to_string(m.Id) + ", \"Clip\": " + Quote(m.Clip) +
                ", \"Bpm\": " + Number(m.Bpm) + ", \"Description\": " + Quote(m.Description) + "}" +
                (i + 1 < music.size() ? ",\n" : "\n");
    }
    json += "  ]\n}\n";
    const fs::path tmp = dir / "sounds.json.tmp";
    {
        // The inner block closes the stream before the rename, which can fail on Windows while the
        // file is open.
        std::ofstream out(tmp, std::ios::trunc);
        out << json;
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, dir / "sounds.json", ec);
    if (ec) error = "cannot write " + (dir / "sounds.json").string() + ": " + ec.message();
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hideout_sfx OUT_DIR [--report]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    const bool report = argc > 2 && std::string(argv[2]) == "--report";
    std::error_code ec;
    // Drops the index of an earlier run first; otherwise a run that fails midway would leave it
    // beside a mix of old and new clips. A missing file is no error.
    fs::remove(dir / "sounds.json", ec);

    // The music takes most of the time: render it alongside the effects.
    std::vector<std::future<Rendered>> music;
    // The tasks hold a reference to m after the loop has moved on, so Music() has to return a list
    // that outlives them. The async policy starts them at once; a deferred task would wait for
    // get().
    for (const MusicEntry& m : SoundList::Music())
        music.push_back(std::async(std::launch::async, [&m] { return Rendered{m.Clip, SoundList::Render(m)}; }));
    std::vector<Rendered> all;
    for (const EffectEntry& e : SoundList::Effects()) all.push_back({e.Clip, SoundList::Render(e)});
    // Results are collected in list order, whichever task ends first, and get() rethrows an
    // exception from its task.
    for (auto& f : music) all.push_back(f.get());

    std::string error;
    // Writing starts only when everything is rendered. The first failure ends the run with code 1
    // and no index, while a usage error gives 2.
    for (const Rendered& r : all) {
        if (!WavFile::Write(dir / (r.Clip + std::string(".wav")), r.Sound, error)) {
            std::fprintf(stderr, "hideout_sfx: %s\n", error.c_str());
            return 1;
        }
        if (report)
            std::printf("%-28s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS\n", r.Clip.c_str(), r.Sound.Seconds(),
                        GainToDb(r.Sound.Peak()), GainToDb(r.Sound.Rms()));
    }
    if (!WriteIndex(dir, error)) {
        std::fprintf(stderr, "hideout_sfx: %s\n", error.c_str());
        return 1;
    }
    std::printf("hideout_sfx: %zu sound effects and %zu music loops in %s\n", SoundList::Effects().size(),
                SoundList::Music().size(), dir.string().c_str());
    return 0;
}
