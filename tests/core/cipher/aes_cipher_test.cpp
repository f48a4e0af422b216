/*
 * Checks AES-CBC encryption with PKCS#7 padding, its base64 and hex helpers, and the error each
 * misuse produces. Ciphers are built from a hex key and a hex initial vector, and the same pair is
 * shared by most tests so that results are repeatable. Failures are compared through ErrorOf,
 * which turns a thrown CipherError into a pair of message and parameter name. The text overloads
 * deal in base64 and UTF-8, while the range overloads write raw bytes into a caller's buffer.
 */
#include "core/cipher/aes_cipher.h"

#include <gtest/gtest.h>

namespace Security {
namespace {

constexpr const char* kKey = "2b7e151628aed2a6abf7158809cf4f3c";
constexpr const char* kIv = "000102030405060708090a0b0c0d0e0f";

// Dereferences the optional without a check, so it may be given only well-formed hex.
AESCipher::Bytes Hex(std::string_view hex) { return *AESCipher::hex2Byte(hex); }

// Returns the message first and the parameter name second. A call that does not throw gives "no
// error", which then fails the comparison, and exceptions of other types pass through to the test
// framework.
template <class F>
std::pair<std::string, std::string> ErrorOf(F&& f) {
    try {
        f();
    } catch (const CipherError& e) {
        return {e.what(), e.paramName()};
    }
    return {"no error", ""};
}

// NIST SP 800-38A F.2.1, first block, followed by the PKCS#7 padding block.
TEST(AESCipher, PublishedVector) {
    AESCipher cipher(kKey, kIv);
    const auto plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const auto text = cipher.Encrypt(AESCipher::ByteSpan(plain));
    EXPECT_EQ(text, "dkmrrIEZskbO6Y6bEukZfYlk4LFJwQt7aC5uOarrcxw=");
    const auto raw = *AESCipher::FromBase64(text);
    // A 16-byte message fills its block, so padding adds a second one and raw holds 32 bytes. Only
    // the first 16 belong to the published vector. byte2Hex writes upper-case digits.
    EXPECT_EQ(AESCipher::byte2Hex(AESCipher::ByteSpan(raw).first(16)), "7649ABAC8119B246CEE98E9B12E9197D");

    AESCipher::Bytes back;
    cipher.Decrypt(back, AESCipher::ByteSpan(raw), 0, static_cast<uint16_t>(raw.size()));
    EXPECT_EQ(back, plain);
    // The same bytes are not UTF-8, so the text decrypt refuses them.
    EXPECT_EQ(ErrorOf([&] { cipher.Decrypt(text); }).first, "[ASEChipher] Failed Decrypt");
}

// Three kinds of nothing are kept apart. An empty byte span is valid input and becomes 16 bytes of
// padding, or 24 base64 characters. An empty string and an absent one are both refused, each with
// its own message.
TEST(AESCipher, EmptyBytesGiveOnePaddingBlock) {
    AESCipher cipher(kKey, kIv);
    EXPECT_EQ(cipher.Encrypt(AESCipher::ByteSpan()), "yErwthNDXV2RgoAam9kyCw==");
    EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(std::string_view()); }).first, "[ASEChipher] invalid string(Encrypt)");
    EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(std::nullopt); }).first, "[ASEChipher] null == text");
}

TEST(AESCipher, TextRoundTrip) {
    AESCipher cipher(kKey, kIv);
    // Mixes ASCII with a two-byte and a four-byte UTF-8 sequence, so the check on decrypted text
    // has to accept both lengths.
    const std::string text = "caf\xC3\xA9 \xF0\x9F\x82\xA1 {\"a\":1}";
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(text)), text);
}

TEST(AESCipher, KeyAndVectorChecks) {
    // 33 digits: the last one is ignored.
    AESCipher longer(std::string(kKey) + "7", kIv);
    AESCipher exact(kKey, kIv);
    EXPECT_EQ(longer.Encrypt("x"), exact.Encrypt("x"));
    // An empty key, one of 30 digits, which is a byte short, and one of the right length that is
    // not hex all give the same message.
    const std::pair<std::string, std::string> cases[] = {
        {"", kIv}, {std::string(kKey).substr(0, 30), kIv}, {std::string(32, 'z'), kIv}};
    for (const auto& [key, iv] : cases) {
        EXPECT_EQ(ErrorOf([&] { AESCipher c(key, iv); }).first, "[ASEChipher] invalid key") << key;
    }
    EXPECT_EQ(ErrorOf([&] { AESCipher c(kKey, ""); }).first, "[ASEChipher] invalid initial vector");
    // With both arguments bad the key is reported, which fixes the order of the two checks.
    EXPECT_EQ(ErrorOf([&] { AESCipher c("", ""); }).first, "[ASEChipher] invalid key");
}

TEST(AESCipher, DecryptFailures) {
    AESCipher cipher(kKey, kIv);
    EXPECT_EQ(ErrorOf([&] { cipher.Decrypt(std::string_view()); }).first, "[ASEChipher] invalid text");
    EXPECT_EQ(ErrorOf([&] { cipher.Decrypt("not base64!"); }).first, "[ASEChipher] Failed Decrypt");
    const auto encrypted = cipher.Encrypt("hello");
    AESCipher wrong("000102030405060708090a0b0c0d0e0f", kIv);
    // Malformed base64 and a wrong key end in the same message, so a caller cannot tell the two
    // apart by it.
    EXPECT_EQ(ErrorOf([&] { wrong.Decrypt(encrypted); }).first, "[ASEChipher] Failed Decrypt");
}

TEST(AESCipher, RangeVariants) {
    AESCipher cipher(kKey, kIv);
    const auto src = Hex("00112233445566778899aabbccddeeff0011");
    AESCipher::Bytes dest;
    // The source has 18 bytes, so offset 2 with length 16 reaches exactly to its end and is still
    // valid. The whole block again gains a padding block, giving 32 bytes.
    EXPECT_TRUE(cipher.Encrypt(dest, AESCipher::ByteSpan(src), 2, 16));
    EXPECT_EQ(dest.size(), 32u);
    AESCipher::Bytes back;
    cipher.Decrypt(back, AESCipher::ByteSpan(dest), 0, 32);
    EXPECT_EQ(back, AESCipher::Bytes(src.begin() + 2, src.end()));

    EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(dest, std::nullopt, 0, 1); }).first, "[ASEChipher] null == src");
    // 10 + 10 = 20 goes past the 18 bytes available. The parameter name then carries the source
    // size as text.
    const auto bad_range = ErrorOf([&] { cipher.Encrypt(dest, AESCipher::ByteSpan(src), 10, 10); });
    EXPECT_EQ(bad_range.first, "[ASEChipher] Failed Encrypt, invalid src");
    EXPECT_EQ(bad_range.second, "18");
    EXPECT_EQ(ErrorOf([&] { cipher.Decrypt(back, std::nullopt, 0, 1); }).first, "[ASEChipher] null == src");
    // For a negative offset the fixed message is found in the parameter name, and the main message
    // is only required to be non-empty.
    const auto bad_decrypt = ErrorOf([&] { cipher.Decrypt(back, AESCipher::ByteSpan(dest), -1, 16); });
    EXPECT_EQ(bad_decrypt.second, "[ASEChipher] Failed Decrypt");
    EXPECT_FALSE(bad_decrypt.first.empty());
}

// A second Dispose has no effect. The ciphertext is made beforehand, so the failing decrypt can be
// put down to disposal and not to bad input.
TEST(AESCipher, EveryOperationFailsAfterDispose) {
    AESCipher cipher(kKey, kIv);
    const auto encrypted = cipher.Encrypt("hello");
    cipher.Dispose();
    cipher.Dispose();
    EXPECT_EQ(ErrorOf([&] { cipher.Encrypt("hello"); }).first, "[ASEChipher] Failed Encrypt");
    EXPECT_EQ(ErrorOf([&] { cipher.Decrypt(encrypted); }).first, "[ASEChipher] Failed Decrypt");
}

// The rejected texts have a length that is not a multiple of four, padding before the last
// character, and three padding signs, which would leave only 6 bits, less than one byte. The last
// line checks that valid text survives decoding and encoding unchanged.
TEST(AESCipher, Base64RejectsMalformedText) {
    EXPECT_FALSE(AESCipher::FromBase64("abc").has_value());
    EXPECT_FALSE(AESCipher::FromBase64("ab=c").has_value());
    EXPECT_FALSE(AESCipher::FromBase64("a===").has_value());
    EXPECT_EQ(AESCipher::ToBase64(*AESCipher::FromBase64("Zm9vYg==")), "Zm9vYg==");
}

}  // namespace
}  // namespace Security
