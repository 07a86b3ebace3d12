// The PNG rows written without libpng: the zlib stream holds the filtered
// rows in stored (uncompressed) deflate blocks, so only the checksums need
// computing. The files are larger, the pixels the same.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/review/png_writer.h"

// The CRC-32 that PNG puts on its chunks, one table lookup per byte. Passing an earlier result as
// `crc` continues it, because the inversion at the end is undone at the start.
static uint32_t Crc(const unsigned char* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    // Entry 1 is nonzero once the table is built, while entry 0 is zero even then, so entry 1
    // tells whether the work is done.
    if (!table[1]) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

static void PutBig32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

static bool WriteChunk(std::FILE* f, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk;
    PutBig32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length field, hence the four bytes skipped.
    PutBig32(chunk, Crc(chunk.data() + 4, chunk.size() - 4));
    return std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
}

bool WritePngRows(std::FILE* f, int w, int h, int channels, const unsigned char* pixels) {
    // Each row starts with filter type 0 (none).
    const size_t row = size_t(w) * channels;
    std::vector<unsigned char> raw;
    raw.reserve((row + 1) * h);
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels + y * row, pixels + (y + 1) * row);
    }
    std::vector<unsigned char> zlib = {0x78, 0x01};
    // A stored block's length field has 16 bits, so 70000 raw bytes become a block of 65535 and a
    // last one of 4465.
    const size_t BLOCK = 65535;
    for (size_t at = 0; at < raw.size() || at == 0; at += BLOCK) {
        const size_t size = raw.size() - at < BLOCK ? raw.size() - at : BLOCK;
        const bool last = at + size >= raw.size();
        // Bit 0 marks the final block and zero type bits mean stored; the length follows, low byte
        // first, then its complement.
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<unsigned char>(size));
        zlib.push_back(static_cast<unsigned char>(size >> 8));
        zlib.push_back(static_cast<unsigned char>(~size));
        zlib.push_back(static_cast<unsigned char>(~size >> 8));
        zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + size);
        if (last) break;
    }
    // Adler-32 over the uncompressed rows, filter bytes included, which closes the zlib stream.
    // Reducing at each byte keeps both sums within 16 bits.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, b << 16 | a);

    std::vector<unsigned char> header;
    PutBig32(header, uint32_t(w));
    PutBig32(header, uint32_t(h));
    // Bit depth 8, colour type 6 for RGBA or 2 for RGB, then the standard compression and filter
    // methods and no interlacing.
    const unsigned char rest[] = {8, static_cast<unsigned char>(channels == 4 ? 6 : 2), 0, 0, 0};
    header.insert(header.end(), rest, rest + sizeof rest);

    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool ok = std::fwrite(signature, 1, sizeof signature, f) == sizeof signature;
    return ok && WriteChunk(f, "IHDR", header) && WriteChunk(f, "IDAT", zlib) && WriteChunk(f, "IEND", {});
}
