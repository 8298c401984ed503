/*
 * Works out a clip's format and length from raw bytes, checking that a field lies inside the
 * buffer before reading it. Parse picks the WAV or Ogg reader by the first four bytes;
 * ParseWavStart enters the same WAV walk but passes the real file size, so a prefix is enough to
 * compute the length. The WAV walk goes forward and returns at the data chunk, while the Ogg
 * reader takes the format from the first page and then searches backwards from the end. A failure
 * sets error and returns nothing; success leaves error untouched.
 */
#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace hideout {

namespace {

uint32_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); }

// Little-endian. Each byte is widened before its shift, because a byte of 0x80 or more shifted by
// 24 would not fit an int. The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. There is no
// bounds check here, so the caller has to make sure four bytes are there.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint64_t U64(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | (static_cast<uint64_t>(U32(b, at + 4)) << 32);
}

// False when the tag would run past the end, so callers can probe a short or empty buffer.
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

constexpr uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
// The fixed part of an Ogg page header, before its segment table.
constexpr size_t kOggHeader = 27;

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Parse(std::span<const uint8_t> bytes, std::string& error) {
    if (Tag(bytes, 0, "RIFF")) return ParseWav(bytes, bytes.size(), error);
    if (Tag(bytes, 0, "OggS")) return ParseOgg(bytes, error);
    error = "neither a WAV nor an OGG file";
    return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ParseWavStart(std::span<const uint8_t> start, uint64_t fileSize,
                                                          std::string& error) {
    if (!Tag(start, 0, "RIFF")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    // The larger of the two, so the size used never falls below the bytes actually handed over.
    return ParseWav(start, std::max<uint64_t>(fileSize, start.size()), error);
}

std::optional<AudioFileInfo> AudioFileInfo::ParseWav(std::span<const uint8_t> b, uint64_t fileSize,
                                                     std::string& error) {
    if (b.size() < 12 || !Tag(b, 8, "WAVE")) {
        error = "a RIFF file that is not WAVE";
        return std::nullopt;
    }
    AudioFileInfo info;
    uint32_t blockAlign = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (Tag(b, at, "fmt ")) {
            if (size < 16 || body + 16 > b.size()) {
                error = "WAV format chunk too short";
                return std::nullopt;
            }
            uint32_t encoding = U16(b, body);
            info.Channels = static_cast<int>(U16(b, body + 2));
            info.Frequency = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            const uint32_t bits = U16(b, body + 14);
            info.BitsPerSample = static_cast<int>(bits);
            // The extensible form names its real encoding in the first two bytes of its GUID.
            if (encoding == kExtensible && size >= 40 && body + 26 <= b.size()) encoding = U16(b, body + 24);
            const bool pcm = encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = encoding == kFloat && bits == 32;
            if (!pcm && !flt) {
                error =
                    "unsupported WAV encoding " + std::to_string(encoding) + " with " + std::to_string(bits) + " bits";
                return std::nullopt;
            }
            // Passing this check also means blockAlign is at least 1, which the division by it
            // further down relies on. 16-bit stereo needs 4 or more. A rate too large for an int
            // has turned negative in the cast and is refused here.
            if (info.Channels < 1 || info.Frequency < 1 || blockAlign < info.Channels * (bits / 8)) {
                error = "WAV format chunk with impossible values";
                return std::nullopt;
            }
            info.IntegerPcm = pcm;
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) {
                error = "WAV data before its format chunk";
                return std::nullopt;
            }
            // The file's size, not the bytes given: the samples themselves need not have been read.
            const uint64_t available = fileSize > body ? fileSize - body : 0;
            const auto bytes = static_cast<size_t>(size < available ? size : available);
            // Integer division drops a trailing partial frame: 402 available bytes with a
            // blockAlign of 4 give 100 frames, and DataBytes then becomes 400.
            info.Frames = static_cast<int64_t>(bytes / blockAlign);
            info.DataOffset = body;
            info.DataBytes = static_cast<size_t>(info.Frames) * blockAlign;
            info.Type = AudioFileType::Wav;
            return info;
        }
        // A chunk of 5 bytes is stepped over as 6. A jump beyond the given bytes ends the loop,
        // which is reported as a missing chunk.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    error = haveFormat ? "WAV file without a data chunk" : "WAV file without a format chunk";
    return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ParseOgg(std::span<const uint8_t> b, std::string& error) {
    if (b.size() < kOggHeader + 1) {
        error = "OGG file too short";
        return std::nullopt;
    }
    const uint32_t serial = U32(b, 14);
    const size_t segments = b[26];
    // Byte 26 counts the one-byte entries of the segment table, and the packet follows that table:
    // with one segment it starts at 28.
    const size_t packet = kOggHeader + segments;
    // Vorbis identification header: 0x01 "vorbis", version (4), channels (1), rate (4).
    if (packet + 16 > b.size() || b[packet] != 0x01 || !Tag(b, packet + 1, "vorbis")) {
        error = "an OGG stream that is not Vorbis";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.Type = AudioFileType::OggVorbis;
    info.Channels = b[packet + 11];
    info.Frequency = static_cast<int>(U32(b, packet + 12));
    if (info.Channels < 1 || info.Frequency < 1) {
        error = "Vorbis header with impossible values";
        return std::nullopt;
    }
    // The last page of this stream with a granule position (-1 means "no packet ends here").
    for (size_t at = b.size() - kOggHeader + 1; at-- > 0;) {
        // The search begins at the last offset where a 27-byte header still fits, so the reads up
        // to at + 17 stay inside the buffer. The serial must match the first page, which skips
        // pages of other streams.
        if (b[at] != 'O' || !Tag(b, at, "OggS") || U32(b, at + 14) != serial) continue;
        const uint64_t granule = U64(b, at + 6);
        if (granule != ~uint64_t{0}) {
            // Vorbis granule positions count sample frames, so no conversion is needed.
            info.Frames = static_cast<int64_t>(granule);
            return info;
        }
    }
    error = "OGG file without an end position";
    return std::nullopt;
}

}  // namespace hideout
