// Clip lengths read from file headers, for runs without a sound device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioFileInfo.h"

using namespace hideout;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low `size` bytes of v, lowest first, as RIFF and Ogg store numbers: 0x1234 with size
// 2 becomes 34 12.
void Put(Bytes& b, uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters and no terminator, so shorter tags need padding, as the blank in
// "fmt " does.
void Put(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The size field holds the body's true length; the padding byte that keeps chunks on even offsets
// is not counted. A body of 3 bytes is written with size 3 and takes up 4.
void Chunk(Bytes& b, const char* tag, const Bytes& body) {
    Put(b, tag);
    Put(b, static_cast<uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// Builds the body of a "fmt " chunk: 16 bytes, or 40 when extensible. The alignment is the bytes
// in one frame, so 16-bit stereo gives 4, and at 44100 Hz a byte rate of 176400. An extensible
// header puts 0xFFFE in the encoding field and carries the real encoding further on.
Bytes Format(uint32_t encoding, int channels, int rate, int bits, bool extensible = false) {
    Bytes f;
    const int align = channels * bits / 8;
    Put(f, extensible ? 0xFFFE : encoding, 2);
    Put(f, static_cast<uint32_t>(channels), 2);
    Put(f, static_cast<uint32_t>(rate), 4);
    Put(f, static_cast<uint32_t>(rate * align), 4);
    Put(f, static_cast<uint32_t>(align), 2);
    Put(f, static_cast<uint32_t>(bits), 2);
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the GUID.
        Put(f, 22, 2);  // extension size
        Put(f, static_cast<uint32_t>(bits), 2);
        Put(f, 0, 4);         // channel mask
        Put(f, encoding, 2);  // the GUID's first two bytes name the encoding
        for (int i = 0; i < 14; ++i) f.push_back(0);
    }
    return f;
}

// RIFF/WAVE around the given chunks.
Bytes Wav(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body;
    Put(body, "WAVE");
    // Chunks are written in the order given, so a test can leave one out or put data ahead of the
    // format.
    for (const auto& [tag, data] : chunks) Chunk(body, tag, data);
    Bytes b;
    Put(b, "RIFF");
    // The RIFF size counts the "WAVE" tag and the chunks, but not the eight bytes of the RIFF
    // header itself.
    Put(b, static_cast<uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Lets tests that expect success leave out the error text, which the parser itself takes by
// reference.
std::optional<AudioFileInfo> Parse(const Bytes& b, std::string* error = nullptr) {
    std::string e;
    auto info = AudioFileInfo::Parse(b, e);
    if (error) *error = e;
    return info;
}

TEST(WavInfo, ReadsFormatAndLength) {
    struct Case {
        const char* Name;
        uint32_t Encoding;
        int Channels, Rate, Bits;
        bool Extensible;
        size_t Frames;
    };
    const Case cases[] = {
        {"16-bit mono", 1, 1, 44100, 16, false, 4410},       {"8-bit stereo", 1, 2, 22050, 8, false, 22050},
        {"24-bit mono", 1, 1, 48000, 24, false, 12000},      {"float stereo", 3, 2, 44100, 32, false, 441},
        {"extensible 16-bit", 1, 2, 44100, 16, true, 88200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A frame is one sample for each channel, so the 8-bit stereo case needs 22050 * 2 = 44100
        // bytes and lasts one second, and the 24-bit mono case needs 12000 * 3 = 36000 bytes for a
        // quarter of a second.
        const Bytes data(c.Frames * static_cast<size_t>(c.Channels * c.Bits / 8), 0);
        const auto info =
            Parse(Wav({{"fmt ", Format(c.Encoding, c.Channels, c.Rate, c.Bits, c.Extensible)}, {"data", data}}));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Type, AudioFileType::Wav);
        EXPECT_EQ(info->Channels, c.Channels);
        EXPECT_EQ(info->Frequency, c.Rate);
        EXPECT_EQ(info->Frames, static_cast<int64_t>(c.Frames));
        EXPECT_DOUBLE_EQ(info->Seconds(), static_cast<double>(c.Frames) / c.Rate);
    }
}

// A reader that ignored the padding after the 3-byte chunk would look for the next tag one byte
// too early and miss the format. The 200 data bytes are 100 frames of 16-bit mono.
TEST(WavInfo, SkipsOtherChunksIncludingOddSizedOnes) {
    const Bytes list{'a', 'b', 'c'};  // padded to four bytes in the file
    const auto info =
        Parse(Wav({{"LIST", list}, {"fmt ", Format(1, 1, 44100, 16)}, {"fact", Bytes(4, 0)}, {"data", Bytes(200, 0)}}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Frames, 100);
}

TEST(WavInfo, CountsWhatIsThereWhenTheDataIsCutShort) {
    Bytes b = Wav({{"fmt ", Format(1, 1, 44100, 16)}, {"data", Bytes(1000, 0)}});
    // The chunk header still claims 1000 bytes, but 600 remain, and at 2 bytes a frame that makes
    // 300 frames instead of 500.
    b.resize(b.size() - 400);
    const auto info = Parse(b);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Frames, 300);
}

TEST(WavInfo, RefusesWhatCannotBePlayed) {
    struct Case {
        const char* Name;
        Bytes File;
        const char* Error;
    };
    Bytes notWave = Wav({});
    // Byte 8 is the W of "WAVE", after the four-byte "RIFF" tag and the four-byte size.
    notWave[8] = 'A';
    Bytes zeroChannels = Format(1, 1, 44100, 16);
    // The channel count sits in bytes 2 and 3, low byte first, so clearing byte 2 turns 1 into 0.
    zeroChannels[2] = 0;
    const Case cases[] = {
        {"not audio", Bytes{'h', 'e', 'l', 'l', 'o'}, "neither"},
        {"RIFF but not WAVE", notWave, "not WAVE"},
        {"no format", Wav({{"data", Bytes(8, 0)}}), "before its format"},
        {"no data", Wav({{"fmt ", Format(1, 1, 44100, 16)}}), "without a data chunk"},
        {"ADPCM", Wav({{"fmt ", Format(2, 1, 44100, 4)}, {"data", Bytes(8, 0)}}), "unsupported WAV encoding 2"},
        {"12-bit", Wav({{"fmt ", Format(1, 1, 44100, 12)}, {"data", Bytes(8, 0)}}), "unsupported"},
        {"no channels", Wav({{"fmt ", zeroChannels}, {"data", Bytes(8, 0)}}), "impossible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        EXPECT_FALSE(Parse(c.File, &error));
        // Looks for a part of the message, so each case has to fail for its own reason and not
        // just fail.
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    }
}

// One Ogg page holding one packet (fewer than 255 bytes), CRC left zero: only the layout matters.
Bytes OggPage(uint64_t granule, uint32_t serial, const Bytes& packet) {
    Bytes b;
    Put(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // header type
    // Put takes 32 bits, so the 64-bit granule position is written as two halves, the low one
    // first.
    Put(b, static_cast<uint32_t>(granule), 4);
    Put(b, static_cast<uint32_t>(granule >> 32), 4);
    Put(b, serial, 4);
    Put(b, 0, 4);  // sequence
    Put(b, 0, 4);  // CRC
    // One segment, whose length is that of the packet. A length below 255 also marks the packet's
    // end; 255 would mean that it goes on in the next segment.
    b.push_back(1);
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
    return b;
}

// Builds the 30-byte packet that opens a Vorbis stream, from which the channels and the rate are
// read. It fits the single segment OggPage writes.
Bytes VorbisIdentification(int channels, int rate) {
    Bytes p{0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    Put(p, 0, 4);  // version
    p.push_back(static_cast<uint8_t>(channels));
    Put(p, static_cast<uint32_t>(rate), 4);
    for (int i = 0; i < 14; ++i) p.push_back(0);  // bitrates, block sizes, framing
    return p;
}

// Granule positions are running totals, so the last one is the length and the pages are not added
// up: 110250 / 44100 = 2.5 s. The final page has serial 8 instead of 7, so its 999999 must be
// ignored.
TEST(OggInfo, TakesTheLengthFromTheStreamsLastPage) {
    Bytes file = OggPage(0, 7, VorbisIdentification(2, 44100));
    const Bytes audio(40, 0x55);
    for (uint64_t g : {44100ull, 88200ull, 110250ull}) {
        const Bytes page = OggPage(g, 7, audio);
        file.insert(file.end(), page.begin(), page.end());
    }
    // A page of another stream after it does not count.
    const Bytes other = OggPage(999999, 8, audio);
    file.insert(file.end(), other.begin(), other.end());
    const auto info = Parse(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Type, AudioFileType::OggVorbis);
    EXPECT_EQ(info->Channels, 2);
    EXPECT_EQ(info->Frequency, 44100);
    EXPECT_EQ(info->Frames, 110250);
    EXPECT_DOUBLE_EQ(info->Seconds(), 2.5);
}

TEST(OggInfo, SkipsPagesWhereNoPacketEnds) {
    Bytes file = OggPage(0, 3, VorbisIdentification(1, 22050));
    // All bits set, or -1, is Ogg's mark for a page on which no packet ends. It is not a position,
    // so the length has to come from the page before it, 22050.
    for (uint64_t g : {22050ull, ~0ull}) {
        const Bytes page = OggPage(g, 3, Bytes(30, 0));
        file.insert(file.end(), page.begin(), page.end());
    }
    const auto info = Parse(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Frames, 22050);
}

// The page itself is laid out like the others, so the refusal has to come from the packet inside
// it and not from the container.
TEST(OggInfo, RefusesOtherCodecs) {
    Bytes opus{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0x80, 0xBB, 0, 0, 0, 0, 0};
    std::string error;
    EXPECT_FALSE(Parse(OggPage(0, 1, opus), &error));
    EXPECT_NE(error.find("not Vorbis"), std::string::npos) << error;
}

}  // namespace
