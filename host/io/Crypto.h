#pragma once
// Crypto: the few primitives the game's stores need, on OpenSSL's libcrypto.
//
// MD5 as lower-case hex, PBKDF2 with HMAC-SHA1, AES-256 in CBC mode with PKCS7 padding, strict Base64
// and hex. Nothing here logs: the inputs are secrets or saved values. Failures come back as empty
// optionals, never as exceptions.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

using Bytes = std::vector<std::uint8_t>;

class Crypto {
 public:
  // MD5 of the bytes of `text`, as 32 lower-case hex characters; nothing when libcrypto fails (a
  // caller must not go on with a digest that every input would share).
  static std::optional<std::string> Md5Hex(std::string_view text);

  // PBKDF2-HMAC-SHA1 over the pass phrase and salt, `length` bytes of output.
  static Bytes Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
                              std::size_t length);

  // AES-256-CBC with PKCS7 padding. The key must be 32 bytes and the vector 16; nothing otherwise.
  static std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                            std::span<const std::uint8_t> plain);
  // Nothing when the input is not whole blocks or its padding is wrong (wrong key, damaged bytes).
  static std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                            std::span<const std::uint8_t> cipher);

  // Standard Base64 with '=' padding and no line breaks.
  static std::string Base64Encode(std::span<const std::uint8_t> bytes);
  // Strict: whole groups of four, only the standard alphabet, padding only at the end; no white space.
  static std::optional<Bytes> Base64Decode(std::string_view text);

  // Hex of either case, an even number of digits; nothing otherwise.
  static std::optional<Bytes> HexDecode(std::string_view hex);
};

}  // namespace host
