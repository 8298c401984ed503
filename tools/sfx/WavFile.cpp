/*
 * Builds a whole WAV image in memory, 44 header bytes followed by the samples, and writes it out
 * in one call. Put16 and Put32 emit integers low byte first, as RIFF requires, whatever the byte
 * order of the host.
 */
#include "WavFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace hideout::sfx {

namespace {

void Put16(std::vector<char>& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const Signal& signal, std::string& error) {
    const std::vector<int16_t> pcm = signal.ToPcm16();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, Signal::Rate);
    Put32(out, Signal::Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));

    std::error_code ec;
    // The result in ec goes unread: without a directory the open below fails, and the stream check
    // reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace hideout::sfx
