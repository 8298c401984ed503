// The program as a player starts it, measured from outside: start-up to the first frame and to
// the loaded data with a window, frame times of the model gallery and the sandbox at 1280 x 720
// on two llvmpipe threads with the frame cap off, peak memory of each, a headless picture run and
// the headless sandbox frame. Each case runs several times after one warm-up run; the table gives
// medians. Run a Release build:
//
//   build/release/bench/hideout_app_bench [--runs N] [--seconds S] [--display] [--only NAME]
//                                         [--program PATH]
//
// Windows open on SDL's offscreen driver (a real GL context on llvmpipe) unless --display is
// given, which uses the display of the environment (xvfb-run -a ... for an X window). --program
// measures another build of the game (an older one, to compare on the same busy machine).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace fs = std::filesystem;
using namespace hideout::bench;

namespace {

// Takes the vector by value because sorting must not reorder the caller's figures. {3, 1, 2} gives
// 2, and the even-sized {1, 2, 3, 4} gives the mean of the middle two, 2.5. An empty list gives 0,
// so callers test for emptiness first where 0 would pass for a measurement.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The milliseconds of a "p50 12.4 ms" (or "58 us") figure after `key` in a line; -1 if absent.
double FigureMs(const std::string& line, const std::string& key) {
    // Only the first occurrence of the key counts, so a line that holds two sets of figures must
    // be cut down before it comes here.
    const size_t at = line.find(key);
    if (at == std::string::npos) return -1;
    double v = 0;
    char unit[4] = {};
    // The width in %3s leaves room for the terminator in the four-byte buffer. The unit is
    // compared by its start because punctuation may cling to it: "58 us," reads as "us," and still
    // gives 0.058. Whatever does not start with "us" is taken as milliseconds.
    if (std::sscanf(line.c_str() + at + key.size(), " %lf %3s", &v, unit) != 2) return -1;
    return std::string(unit).starts_with("us") ? v / 1000.0 : v;
}

// One line of the result table. An empty Meets marks a figure that is reported without a verdict.
// Target is only the printed text, so where a limit is written out by hand it stands both there
// and inside Meets, and the two must be changed together.
struct Row {
    std::string What, Target;
    std::vector<double> Values;  // one a run
    std::string Unit;
    // True when the median meets the target.
    std::function<bool(double)> Meets;
};

struct Settings {
    int Runs = 5;
    double Seconds = 20;  // the gallery turns its first page at 14 s: its peak memory includes it
    bool Display = false;
    std::string Only;
    std::string Program = HIDEOUT_BIN;
};

// Runs the chosen cases one after another. Each case starts its child runs through Repeat, picks
// figures out of their lines and memory peaks, and appends finished rows; Print writes them at the
// end in the order they were added. Progress dots and failures go to stderr, which keeps stdout
// for the table.
class AppBench {
public:
    explicit AppBench(Settings s) : settings(std::move(s)) {
        // The process id in the name keeps two benches running at the same time out of each
        // other's data folders.
        scratch = fs::temp_directory_path() / ("hideout-app-bench-" + std::to_string(getpid()));
        fs::create_directories(scratch);
    }
    ~AppBench() {
        // The overload with an error code keeps a failed removal from throwing, which inside a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    void Run() {
        if (Wanted("start")) Start();
        if (Wanted("gallery")) Window("gallery", 60, 150, 100);
        // The -1 means that anonymous memory is reported for the sandbox without a target.
        if (Wanted("sandbox")) Window("sandbox", 60, 130, -1);
        if (Wanted("picture")) Picture();
        if (Wanted("headless")) HeadlessSandbox();
        Print();
    }

private:
    bool Wanted(const std::string& name) const { return settings.Only.empty() || settings.Only == name; }

    std::vector<std::string> Environment(bool window) const {
        // Repeat hands these to RunProgram, where they replace variables of the same name in the
        // bench's own environment. Both the thread count and the dummy audio driver apply to
        // headless cases too.
        std::vector<std::string> env = {"LP_NUM_THREADS=2", "SDL_AUDIODRIVER=dummy"};
        if (window && !settings.Display) env.push_back("SDL_VIDEODRIVER=offscreen");
        return env;
    }

    // One warm-up run (it also makes the data folder), then the measured ones.
    std::vector<ProgramRunResult> Repeat(const std::string& name, std::vector<std::string> args, bool window) {
        const fs::path data = scratch / name;
        // All runs of one case share this folder, so the measured runs find what the warm-up left
        // there, while another case name starts with a fresh one.
        args.insert(args.begin(), {"--data-dir", data.string()});
        std::vector<ProgramRunResult> runs;
        // The bound is inclusive because run 0 is the warm-up: with Runs at 5 the program starts
        // six times and five results are kept.
        for (int i = 0; i <= settings.Runs; ++i) {
            ProgramRunResult r = RunProgram(settings.Program, args, Environment(window));
            // A failed run is reported with all its output but not dropped: if it is a measured
            // one, its figures still enter the medians.
            if (r.ExitCode != 0) {
                std::fprintf(stderr, "%s: run %d ended with exit code %d\n", name.c_str(), i, r.ExitCode);
                for (const TimedLine& l : r.Lines) std::fprintf(stderr, "  %s\n", l.Text.c_str());
            }
            if (i > 0) runs.push_back(std::move(r));
            std::fprintf(stderr, ".");
        }
        std::fprintf(stderr, " %s\n", name.c_str());
        return runs;
    }

    void Start() {
        const auto runs = Repeat("start", {"--window", "1280x720", "--seconds", "1.5"}, true);
        Row shown{"window: start to the first frame shown", "<= 250 ms", {}, "ms", [](double v) { return v <= 250; }};
        Row loaded{"window: start to catalogues and progress loaded", "<= 150 ms", {}, "ms", [](double v) {
                       return v <= 150;
                   }};
        for (const ProgramRunResult& r : runs) {
            // A run that never wrote the line adds no value, so the median then rests on fewer
            // runs; with none at all Print shows "no figure".
            if (const TimedLine* l = r.Find("Start-up: first frame shown")) shown.Values.push_back(l->Ms);
            if (const TimedLine* l = r.Find("Start-up: catalogues and progress loaded")) loaded.Values.push_back(l->Ms);
        }
        rows.push_back(loaded);
        rows.push_back(shown);
        const auto headless = Repeat("start-headless", {"--headless", "--seconds", "1"}, false);
        Row h{"headless: start to catalogues and progress loaded", "", {}, "ms", nullptr};
        for (const ProgramRunResult& r : headless)
            if (const TimedLine* l = r.Find("Start-up: catalogues and progress loaded")) h.Values.push_back(l->Ms);
        rows.push_back(h);
    }

    // A window of the mode, frame cap off: the median of the 2-second reports after the first.
    void Window(const std::string& mode, double fps, double peakMib, double anonMib) {
        const auto runs = Repeat(mode,
                                 {"--" + mode, "--window", "1280x720", "--fps", "--no-frame-cap", "--seconds",
                                  std::to_string(settings.Seconds)},
                                 true);
        Row p50{"--" + mode + " window: frame time p50",
                ">= " + std::to_string(static_cast<int>(fps)) + " fps",
                {},
                "ms",
                [fps](double v) { return v > 0 && 1000.0 / v >= fps; }};
        Row p95{"--" + mode + " window: frame time p95", "", {}, "ms", nullptr};
        Row peak{"--" + mode + " window: peak memory",
                 "<= " + std::to_string(static_cast<int>(peakMib)) + " MiB",
                 {},
                 "MiB",
                 [peakMib](double v) { return v <= peakMib; }};
        Row anon{"--" + mode + " window: peak anonymous memory",
                 anonMib > 0 ? "<= " + std::to_string(static_cast<int>(anonMib)) + " MiB" : "",
                 {},
                 "MiB",
                 anonMib > 0 ? std::function<bool(double)>([anonMib](double v) { return v <= anonMib; }) : nullptr};
        Row file{"--" + mode + " window: peak file-backed memory", "", {}, "MiB", nullptr};
        for (const ProgramRunResult& r : runs) {
            std::vector<double> a, b;
            const auto reports = r.FindAll("Frame times over the last");
            for (size_t i = 1; i < reports.size(); ++i) {
                a.push_back(FigureMs(reports[i]->Text, "p50"));
                b.push_back(FigureMs(reports[i]->Text, "p95"));
            }
            // Each run is first reduced to its own median, so every run weighs the same and the
            // range in the table shows the spread between runs, not between single reports. A run
            // with fewer than two reports adds no frame time, but its memory still counts below.
            if (!a.empty()) p50.Values.push_back(Median(a));
            if (!b.empty()) p95.Values.push_back(Median(b));
            peak.Values.push_back(r.PeakRssMib);
            anon.Values.push_back(r.PeakAnonMib);
            file.Values.push_back(r.PeakFileMib);
        }
        for (const Row& row : {p50, p95, peak, anon, file}) rows.push_back(row);
    }

    void Picture() {
        const fs::path png = scratch / "gallery.png";
        const auto runs =
            Repeat("picture", {"--gallery", "--window", "1280x720", "--screenshot", png.string(), "--quiet"}, false);
        Row peak{
            "headless --gallery --screenshot: peak memory", "<= 100 MiB", {}, "MiB", [](double v) { return v <= 100; }};
        Row anon{"headless --gallery --screenshot: peak anonymous memory", "", {}, "MiB", nullptr};
        for (const ProgramRunResult& r : runs) {
            peak.Values.push_back(r.PeakRssMib);
            anon.Values.push_back(r.PeakAnonMib);
        }
        rows.push_back(peak);
        rows.push_back(anon);
    }

    void HeadlessSandbox() {
        const auto runs = Repeat("headless", {"--headless", "--sandbox", "--seconds", "60", "--fps"}, false);
        Row p50{
            "headless --sandbox: frame p50 (processor time)", "<= 60 us", {}, "us", [](double v) { return v <= 60; }};
        Row p95{"headless --sandbox: frame p95 (processor time)", "", {}, "us", nullptr};
        Row wall{"headless --sandbox: frame p50 (wall time)", "", {}, "us", nullptr};
        for (const ProgramRunResult& r : runs)
            if (const TimedLine* l = r.Find("Frame times of the whole run")) {
                // FigureMs answers in milliseconds and these rows are in microseconds: "58 us"
                // becomes 0.058 there and 58 again here.
                wall.Values.push_back(FigureMs(l->Text, "p50") * 1000.0);
                const size_t cpuAt = l->Text.find("processor time a frame:");
                if (cpuAt == std::string::npos) continue;  // an older build
                // The wall-time figures come first in the line under the same "p50" and "p95"
                // keys, so the search has to start at the processor-time part to reach the right
                // ones.
                const std::string cpu = l->Text.substr(cpuAt);
                p50.Values.push_back(FigureMs(cpu, "p50") * 1000.0);
                p95.Values.push_back(FigureMs(cpu, "p95") * 1000.0);
            }
        rows.push_back(p50);
        rows.push_back(p95);
        rows.push_back(wall);
    }

    void Print() const {
        std::printf("\n%s: %d runs a case (median; range in brackets), %s\n\n", settings.Program.c_str(), settings.Runs,
                    settings.Display ? "windows on the display" : "windows on SDL's offscreen driver");
        std::printf("| %-56s | %-22s | %-10s | %s\n", "What", "Median [min, max]", "Target", "");
        std::printf("|%s|%s|%s|%s\n", std::string(58, '-').c_str(), std::string(24, '-').c_str(),
                    std::string(12, '-').c_str(), "---");
        for (const Row& r : rows) {
            if (r.Values.empty()) {
                std::printf("| %-56s | %-22s | %-10s |\n", r.What.c_str(), "no figure", r.Target.c_str());
                continue;
            }
            const double m = Median(r.Values);
            const auto [lo, hi] = std::minmax_element(r.Values.begin(), r.Values.end());
            char figure[64];
            // One decimal only for milliseconds below 100: 12.43 prints as 12.4 ms, while 143.2 ms
            // prints as 143 and memory and microseconds are whole numbers.
            const int decimals = r.Unit == "ms" && m < 100 ? 1 : 0;
            std::snprintf(figure, sizeof figure, "%.*f %s [%.*f, %.*f]", decimals, m, r.Unit.c_str(), decimals, *lo,
                          decimals, *hi);
            std::string extra;
            // The frame rate is added only to the window rows, whose names contain "frame time": a
            // median of 12.5 ms adds (80 fps).
            if (r.Unit == "ms" && r.What.find("frame time") != std::string::npos && m > 0) {
                char fps[32];
                std::snprintf(fps, sizeof fps, " (%.0f fps)", 1000.0 / m);
                extra = fps;
            }
            // The verdict uses the unrounded median, so 60.4 us prints as 60 us and still misses a
            // target of 60.
            const char* verdict = !r.Meets ? "" : r.Meets(m) ? "met" : "NOT MET";
            std::printf("| %-56s | %-22s | %-10s | %s%s\n", r.What.c_str(), figure, r.Target.c_str(), verdict,
                        extra.c_str());
        }
    }

    Settings settings;
    fs::path scratch;
    std::vector<Row> rows;
};

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    // An option that needs a value but comes last fails its i + 1 test and falls through to the
    // usage text with exit code 2. Text that is not a number reads as 0 and is raised to the
    // minimum, one run or four seconds; the latter leaves time for a second 2-second report after
    // the one Window skips.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            s.Runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seconds" && i + 1 < argc)
            s.Seconds = std::max(4.0, std::atof(argv[++i]));
        else if (a == "--display")
            s.Display = true;
        else if (a == "--only" && i + 1 < argc)
            s.Only = argv[++i];
        else if (a == "--program" && i + 1 < argc)
            s.Program = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: hideout_app_bench [--runs N] [--seconds S] [--display] "
                         "[--only start|gallery|sandbox|picture|headless] [--program PATH]\n");
            return 2;
        }
    }
    AppBench(s).Run();
    return 0;
}
