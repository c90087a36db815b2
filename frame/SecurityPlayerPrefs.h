#pragma once
// SecurityPlayerPrefs: the game's only persistent store on the device, over the host's preference
// store (host::PreferenceStore::Current()).
//
// Keys and values are hidden: the stored key is MakeHash(key + salt), the stored value is the Base64
// of AES-256-CBC (PKCS7) over value + MakeHash(value). A value that is missing, empty, not Base64, does
// not decipher or fails its digest reads as the caller's default. The derived key, vector and salt are
// built on first use from three settings ("prefs_salt_hex", "prefs_pass_phrase_1",
// "prefs_pass_phrase_2"); changing any of them makes every stored value unreadable. Without them the
// store reads defaults and writes nothing. Writes stay in memory until Save(). Frame thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SecurityPlayerPrefs {
 public:
  static constexpr int keySize = 256;
  static constexpr int blockSize = 128;
  static constexpr int _hashLen = 32;

  // MD5 of the text's UTF-8 bytes, as 32 lower-case hex characters; nothing (and an error line)
  // when libcrypto fails, and then nothing is read or stored.
  static std::optional<std::string> MakeHash(std::string_view text);

  // The AES transform of the store over the whole input; empty when it cannot be done.
  static std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain);
  static std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& cipher);
  // Base64 of the enciphered bytes of the text.
  static std::string Encrypt(std::string_view text);
  // The plain text of a Base64 cipher text; empty when it is not Base64 or does not decipher.
  static std::string Decrypt(std::string_view base64);

  static void SetSecurityValue(std::string_view key, std::string_view value);
  // The stored value, or empty when it is missing or fails any check.
  static std::string GetSecurityValue(std::string_view key);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetBool(std::string_view key, bool value);
  static void SetLong(std::string_view key, std::int64_t value);
  static void SetFloat(std::string_view key, float value);

  // An empty stored text counts as absent.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // Decimal text only (an optional '-' and digits); anything else reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // "True"/"False" in any letter case; a stored 1 is not a boolean.
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Flushes the platform store to the device.
  static void Save();

  // The platform key a key is stored under (empty while the settings are missing).
  static std::string StoredKey(std::string_view key);
};
