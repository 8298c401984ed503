/*
 * Satisfies the tile cache's compressor interface with plain copies both ways, so a layer's stored
 * bytes equal its raw bytes and sizes never change.
 */
#include "platform/nav/NavTileCompressor.h"

#include <cstring>

namespace hideout {

dtStatus NavTileCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                     const int maxCompressedSize, int* compressedSize) {
    // Tested before the copy, so a failure leaves both the output and *compressedSize untouched.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavTileCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                       const int maxBufferSize, int* bufferSize) {
    // The stored size is also the unpacked size; an exact fit passes.
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

}  // namespace hideout
