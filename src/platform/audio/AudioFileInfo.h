#pragma once
// The format and length of a clip file, read from its headers without decoding it, so that a
// run without a sound device still knows how long every clip lasts.
//
//  - WAV: RIFF/WAVE with PCM (8, 16, 24 or 32 bits), 32-bit float or the extensible form of
//    those; the length is the data chunk's size over the frame size (a data chunk cut short by
//    the end of the file counts what is there).
//  - OGG: Ogg Vorbis; the length is the granule position of the stream's last page over the rate
//    given in the identification header. Other Ogg codecs are refused.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hideout {

enum class AudioFileType { Wav, OggVorbis };

class AudioFileInfo {
public:
    AudioFileType Type = AudioFileType::Wav;
    // Samples per second.
    int Frequency = 0;
    int Channels = 0;
    // Sample frames (one sample per channel).
    int64_t Frames = 0;
    // WAV: bits of one sample, whether they are PCM integers (not float), and where the samples
    // start in the file and how many bytes of them there are.
    int BitsPerSample = 0;
    bool IntegerPcm = false;
    size_t DataOffset = 0, DataBytes = 0;

    double Seconds() const { return Frequency > 0 ? static_cast<double>(Frames) / Frequency : 0.0; }

    // Reads the headers of a whole file held in memory; none (and `error` says why) when the
    // bytes are not a clip we can play.
    static std::optional<AudioFileInfo> Parse(std::span<const uint8_t> bytes, std::string& error);
    // The same from the start of a WAV file of `fileSize` bytes: the headers up to the data
    // chunk's own header are enough, the samples need not be there. None with `error` as Parse
    // (an OGG file needs its last page: give Parse the whole file).
    static std::optional<AudioFileInfo> ParseWavStart(std::span<const uint8_t> start, uint64_t fileSize,
                                                      std::string& error);

private:
    static std::optional<AudioFileInfo> ParseWav(std::span<const uint8_t> bytes, uint64_t fileSize, std::string& error);
    static std::optional<AudioFileInfo> ParseOgg(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace hideout
