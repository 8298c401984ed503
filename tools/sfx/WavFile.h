#pragma once
// Writes 16-bit mono PCM WAV files.
#include <filesystem>
#include <string>

#include "Signal.h"

namespace hideout::sfx {

class WavFile {
public:
    // False (and `error`) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const Signal& signal, std::string& error);
};

}  // namespace hideout::sfx
