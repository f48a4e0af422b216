#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Security {

// Invalid argument with the name of the parameter it concerns (empty when none).
class CipherError : public std::invalid_argument {
public:
    explicit CipherError(const std::string& message, std::string param_name = {})
        : std::invalid_argument(message), param_name_(std::move(param_name)) {}
    const std::string& paramName() const { return param_name_; }

private:
    std::string param_name_;
};

// AES-128-CBC with PKCS#7 padding; one message per call; encrypted texts are Base64.
// Key and initial vector are 32 hexadecimal digits each. There is no MAC: not for saved data.
class AESCipher {
public:
    using Bytes = std::vector<uint8_t>;
    using ByteSpan = std::span<const uint8_t>;

    AESCipher(std::string_view key, std::string_view iv);
    ~AESCipher();
    AESCipher(const AESCipher&) = delete;
    AESCipher& operator=(const AESCipher&) = delete;

    std::string Encrypt(std::string_view text);
    std::string Encrypt(std::optional<ByteSpan> bytes);
    bool Encrypt(Bytes& dest, std::optional<ByteSpan> src, uint32_t read_pos, uint32_t length);

    std::string Decrypt(std::string_view text);
    void Decrypt(Bytes& dest, std::optional<ByteSpan> src, int src_offset, uint16_t len);

    void Dispose();
    bool isDisposed() const { return disposed_; }

    // Pairs of hex digits to bytes; a last unpaired digit is ignored; nullopt for a non-hex digit.
    static std::optional<Bytes> hex2Byte(std::string_view hex);
    static std::string byte2Hex(ByteSpan bytes);

    static std::string ToBase64(ByteSpan bytes);
    static std::optional<Bytes> FromBase64(std::string_view text);

private:
    // Throws std::runtime_error with the reason on any failure.
    Bytes Run(ByteSpan input, bool encrypt) const;

    std::array<uint8_t, 16> key_{};
    std::array<uint8_t, 16> iv_{};
    bool disposed_ = false;
};

}  // namespace Security
