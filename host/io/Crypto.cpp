/*
 * Wraps libcrypto's digest, key derivation and cipher calls, and converts bytes to and from Base64
 * and hex by hand. Both cipher directions share one helper that checks sizes before OpenSSL sees
 * any pointer. The decoders build their output as they go and drop it at the first bad character,
 * so a caller gets the whole result or nothing. No state is kept between calls.
 */
#include "host/io/Crypto.h"

#include <memory>

#include <openssl/evp.h>

#include "host/io/Number.h"

namespace host {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kBlockBytes = 16;

// One pass of AES-256-CBC over the whole input; nothing when OpenSSL refuses it.
std::optional<Bytes> AesCbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                            std::span<const std::uint8_t> input) {
  // EVP takes bare pointers and reads as many bytes as the cipher needs, so a shorter span would
  // be read past its end.
  if (key.size() != kKeyBytes || iv.size() != kBlockBytes) return std::nullopt;
  // Padding adds at least one byte, so even an empty plain text encrypts to one block; empty
  // cipher text is never valid.
  if (!encrypt && (input.empty() || input.size() % kBlockBytes != 0)) return std::nullopt;
  // EVP lengths are int.
  if (input.size() > static_cast<std::size_t>(INT32_MAX) - 2 * kBlockBytes) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Leaves room for the padding, up to a whole block: 16 plain bytes give 32, 15 give 16.
  Bytes out(input.size() + kBlockBytes);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    return std::nullopt;
  int tail = 0;
  // When decrypting, the last block is held back until here, where its padding is checked and
  // removed. The tail goes after the bytes already written.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> Crypto::Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  constexpr unsigned int kMd5Bytes = 16;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != kMd5Bytes)
    return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  // The high four bits come first, so the byte 0xAF becomes "af".
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

// Failure gives an empty vector, not an optional, so a caller must check the size before using the
// result as a key.
Bytes Crypto::Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
                             std::size_t length) {
  Bytes out(length);
  if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                        out.data()) != 1)
    return {};
  return out;
}

std::optional<Bytes> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                           std::span<const std::uint8_t> plain) {
  return AesCbc(true, key, iv, plain);
}

std::optional<Bytes> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                           std::span<const std::uint8_t> cipher) {
  return AesCbc(false, key, iv, cipher);
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(group >> 18) & 63]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(kAlphabet[(group >> 6) & 63]);
    out.push_back(kAlphabet[group & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The absent bytes count as zero bits, which the strict decoder insists on. The single byte
    // 0x4D gives the digits 19 and 16, written "TQ==".
    const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out.push_back(kAlphabet[(group >> 18) & 63]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // A text that is not empty has at least four characters here, so looking at the second to last
  // is in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is allowed for in the last group alone; an '=' anywhere else reaches Base64Value and
    // is refused.
    const std::size_t digits = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int v = 0;
      if (k < digits) {
        v = Base64Value(text[i + k]);
        if (v < 0) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    // Four digits make 24 bits, filled up with zeros where there is padding. Two digits yield one
    // byte, three yield two and four yield three.
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (digits > 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (digits > 3) out.push_back(static_cast<std::uint8_t>(group));
    // Bits below the last whole byte must be zero, or two texts would decode alike.
    if (digits == 2 && (group & 0xFFFF) != 0) return std::nullopt;
    // "TWE=" leaves the low byte zero and passes; "TWF=" would give the same two bytes but leaves
    // 0x40 there, so it is refused.
    if (digits == 3 && (group & 0xFF) != 0) return std::nullopt;
  }
  return out;
}

std::optional<Bytes> Crypto::HexDecode(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigitValue(hex[i]);
    const int lo = HexDigitValue(hex[i + 1]);
    // Tested before the digits are combined, since a negative value would spoil the byte; "4d"
    // gives 4 * 16 + 13 = 77.
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return out;
}

}  // namespace host
