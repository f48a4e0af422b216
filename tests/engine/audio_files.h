#pragma once

#include <cstdint>
#include <string>

namespace engine::testing {

inline void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A silent 16-bit mono PCM WAV of `samples` samples at `rate` Hz.
inline std::string MakeWav(uint32_t rate, uint32_t samples) {
    std::string out = "RIFF";
    PutLe(out, 36 + samples * 2, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);          // PCM
    PutLe(out, 1, 2);          // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);   // byte rate
    PutLe(out, 2, 2);          // block align
    PutLe(out, 16, 2);         // bits
    out += "data";
    PutLe(out, samples * 2, 4);
    out.append(samples * 2, '\0');
    return out;
}

inline std::string OggPage(uint64_t granule, uint32_t serial, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');  // version
    page.push_back('\0');  // header type
    PutLe(page, granule, 8);
    PutLe(page, serial, 4);
    PutLe(page, 0, 4);     // sequence
    PutLe(page, 0, 4);     // checksum (not checked by the probe)
    page.push_back(static_cast<char>(1));
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

// The framing of an Ogg Vorbis stream: an identification page and a last page with `samples`.
inline std::string MakeOggVorbis(uint32_t rate, uint64_t samples) {
    std::string id = "\x01vorbis";
    PutLe(id, 0, 4);     // version
    id.push_back(2);     // channels
    PutLe(id, rate, 4);
    id.append(15, '\0');
    // Another stream's page and a page without a position come last; neither may be taken.
    return OggPage(0, 77, id) + OggPage(samples / 2, 77, std::string(10, 'a')) + OggPage(samples, 77, "end") +
           OggPage(samples * 3, 78, "other") + OggPage(UINT64_MAX, 77, "open");
}

}  // namespace engine::testing
