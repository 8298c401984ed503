#pragma once
// The tile cache stores every layer through a compressor. Ours copies the bytes as they are: the
// layers of a phone-sized map take a few megabytes uncompressed, and a copy costs nothing when a
// tile is rebuilt around an obstacle.
#include <DetourTileCacheBuilder.h>

namespace hideout {

class NavTileCompressor : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace hideout
