/*
 * Encrypts and decrypts single messages through OpenSSL, carrying text as Base64. The constructor
 * turns hex digits into the key and initial vector, which all later calls share. The Encrypt and
 * Decrypt overloads check their arguments, hand the bytes to Run and turn a failure there into a
 * CipherError. Text decryption goes from Base64 through Run to a UTF-8 check. After Dispose no
 * further message can be processed.
 */
#include "core/cipher/aes_cipher.h"

#include <algorithm>
#include <array>

#include <openssl/evp.h>

namespace Security {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Lets unique_ptr free the context on every way out of Run, including the throws.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Reads the length of a sequence from its lead byte, then gathers 6 bits from each following byte.
// For C3 A9 the lead gives 3 and the next byte 41, so the code is 3 * 64 + 41 = 233. Empty input
// is valid.
bool IsValidUtf8(std::span<const uint8_t> bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t c = bytes[i];
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input fails here, before the loop could read past
        // it.
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // The smallest code that needs this length: C0 80 decodes to 0, below 0x80, and is refused
        // as overlong. Surrogates and codes above 0x10FFFF are refused too.
        const uint32_t min = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

AESCipher::AESCipher(std::string_view key, std::string_view iv) {
    if (key.empty()) throw CipherError("[ASEChipher] invalid key");
    if (iv.empty()) throw CipherError("[ASEChipher] invalid initial vector");
    auto key_bytes = hex2Byte(key);
    if (!key_bytes || key_bytes->size() != key_.size()) throw CipherError("[ASEChipher] invalid key");
    auto iv_bytes = hex2Byte(iv);
    if (!iv_bytes || iv_bytes->size() != iv_.size()) throw CipherError("[ASEChipher] invalid initial vector");
    std::copy(key_bytes->begin(), key_bytes->end(), key_.begin());
    std::copy(iv_bytes->begin(), iv_bytes->end(), iv_.begin());
}

AESCipher::~AESCipher() { disposed_ = true; }

// Overwrites the key material; the flag then makes Run throw, so later Encrypt and Decrypt calls
// end in a CipherError.
void AESCipher::Dispose() {
    key_.fill(0);
    iv_.fill(0);
    disposed_ = true;
}

AESCipher::Bytes AESCipher::Run(ByteSpan input, bool encrypt) const {
    if (disposed_) throw std::runtime_error("cipher released");
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("no cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("cipher setup failed");
    }
    // Padding adds 1 to 16 bytes: 5 bytes of input become 16, and 16 become 32. The spare block
    // covers that, and resize later cuts the buffer to what was written.
    Bytes out(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        throw std::runtime_error("cipher update failed");
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        // When decrypting, the final step checks the padding, so input whose length is not a
        // multiple of 16 fails here, as does most input under a wrong key.
        throw std::runtime_error(encrypt ? "cipher final failed" : "bad padding");
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

std::string AESCipher::Encrypt(std::string_view text) {
    if (text.empty()) throw CipherError("[ASEChipher] invalid string(Encrypt)");
    // The argument check stays outside the try, since CipherError is itself a std::exception and
    // would be caught and replaced.
    try {
        const auto* data = reinterpret_cast<const uint8_t*>(text.data());
        return ToBase64(Run(ByteSpan(data, text.size()), true));
    } catch (const std::exception&) {
        throw CipherError("[ASEChipher] Failed Encrypt");
    }
}

std::string AESCipher::Encrypt(std::optional<ByteSpan> bytes) {
    // Only a missing span is refused; an empty one encrypts to a single block of padding.
    if (!bytes) throw CipherError("[ASEChipher] null == text");
    try {
        return ToBase64(Run(*bytes, true));
    } catch (const std::exception&) {
        throw CipherError("[ASEChipher] Failed Encrypt");
    }
}

bool AESCipher::Encrypt(Bytes& dest, std::optional<ByteSpan> src, uint32_t read_pos, uint32_t length) {
    if (!src) throw CipherError("[ASEChipher] null == src");
    try {
        // Added in 64 bits, as a 32-bit sum could wrap: 4294967295 + 1 would pass as 0.
        if (static_cast<uint64_t>(read_pos) + length > src->size()) throw std::out_of_range("range outside src");
        // dest is assigned only after Run succeeds, so a failed call keeps its old contents.
        dest = Run(src->subspan(read_pos, length), true);
        return true;
    } catch (const std::exception&) {
        throw CipherError("[ASEChipher] Failed Encrypt, invalid src", std::to_string(src->size()));
    }
}

std::string AESCipher::Decrypt(std::string_view text) {
    if (text.empty()) throw CipherError("[ASEChipher] invalid text");
    try {
        auto bytes = FromBase64(text);
        if (!bytes) throw std::runtime_error("not Base64");
        auto plain = Run(*bytes, false);
        // A wrong key can leave padding that looks right by chance; bytes that are not UTF-8 are
        // still refused.
        if (!IsValidUtf8(plain)) throw std::runtime_error("not UTF-8");
        return std::string(plain.begin(), plain.end());
    } catch (const std::exception&) {
        throw CipherError("[ASEChipher] Failed Decrypt");
    }
}

void AESCipher::Decrypt(Bytes& dest, std::optional<ByteSpan> src, int src_offset, uint16_t len) {
    if (!src) throw CipherError("[ASEChipher] null == src");
    try {
        // The sign is tested before the cast to unsigned. Offset 8 with len 32 needs at least 40
        // bytes in src.
        if (src_offset < 0 || static_cast<uint64_t>(src_offset) + len > src->size()) {
            throw std::out_of_range("offset and length outside src");
        }
        dest = Run(src->subspan(static_cast<size_t>(src_offset), len), false);
    } catch (const std::exception& e) {
        throw CipherError(e.what(), "[ASEChipher] Failed Decrypt");
    }
}

std::optional<AESCipher::Bytes> AESCipher::hex2Byte(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes out(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(hex[2 * i]);
        const int lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return out;
}

std::string AESCipher::byte2Hex(ByteSpan bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters. The single byte 0x4D
// gives 19 and 16, so "TQ=="; missing bytes count as 0 and their characters become '='.
std::string AESCipher::ToBase64(ByteSpan bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64Alphabet[n & 63] : '=';
    }
    return out;
}

std::optional<AESCipher::Bytes> AESCipher::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only in the last group, at its end.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                ++pad;
                // Padding shifts in zero bits so the bytes keep their places: "TQ==" ends as
                // 0x4D0000, and only the top byte is written.
                n <<= 6;
                continue;
            }
            if (pad > 0) return std::nullopt;
            const auto pos = kBase64Alphabet.find(c);
            if (pos == std::string_view::npos) return std::nullopt;
            n = (n << 6) | static_cast<uint32_t>(pos);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace Security
