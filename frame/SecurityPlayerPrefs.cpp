#include "frame/SecurityPlayerPrefs.h"

#include <charconv>
#include <functional>
#include <optional>
#include <unordered_map>

#include "frame/Util.h"
#include "host/io/Crypto.h"
#include "host/io/Number.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Settings.h"

namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kSaltBytes = 8;

struct DerivedKeys {
  std::string saltForKey;
  host::Bytes keys;
  host::Bytes iv;
};

// Gives nothing unless the salt decodes to 8 bytes and both phrases are non-empty, so keys are
// never built from partial settings.
std::optional<DerivedKeys> Derive() {
  const std::string saltHex = host::Settings::Get("prefs_salt_hex");
  const std::string phrase1 = host::Settings::Get("prefs_pass_phrase_1");
  const std::string phrase2 = host::Settings::Get("prefs_pass_phrase_2");
  const auto salt = host::Crypto::HexDecode(saltHex);
  if (!salt || salt->size() != kSaltBytes || phrase1.empty() || phrase2.empty()) return std::nullopt;

  DerivedKeys d;
  const auto forKey = host::Crypto::Pbkdf2HmacSha1(phrase1, *salt, kIterations, SecurityPlayerPrefs::blockSize / 8);
  d.saltForKey = host::Crypto::Base64Encode(forKey);
  const std::size_t keyBytes = SecurityPlayerPrefs::keySize / 8;
  const std::size_t ivBytes = SecurityPlayerPrefs::blockSize / 8;
  // One derivation supplies both parts: 256 / 8 + 128 / 8 = 48 bytes, the first 32 for the key and
  // the last 16 for the vector.
  const auto both = host::Crypto::Pbkdf2HmacSha1(phrase2, *salt, kIterations, keyBytes + ivBytes);
  // The length is checked before slicing, since the iterators below would run past a shorter
  // result.
  if (forKey.empty() || both.size() != keyBytes + ivBytes) return std::nullopt;
  d.keys.assign(both.begin(), both.begin() + keyBytes);
  d.iv.assign(both.begin() + keyBytes, both.end());
  return d;
}

// Built once, on first use after the settings are there; a missing setting is reported once and the
// store stays closed until it appears (writing under other keys would orphan the player's data).
const DerivedKeys* Keys() {
  // A failed attempt leaves this empty, so the next call tries again; the flag below keeps those
  // retries from logging each time.
  static std::optional<DerivedKeys> keys;
  static bool reported = false;
  if (!keys) {
    keys = Derive();
    if (!keys && !reported) {
      reported = true;
      Util::Debug::LogError("SecurityPlayerPrefs: the store settings are missing or malformed; nothing is stored");
    }
  }
  return keys ? &*keys : nullptr;
}

host::Bytes ToBytes(std::string_view text) { return host::Bytes(text.begin(), text.end()); }

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Stored keys already worked out. The game reads and writes the same few keys over and over, and the
// key's digest cost as much as the rest of a read. Only good digests are kept, and the value's own
// digest is still made on every read and write, so a failing digest still stores and reads nothing.
std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>& KnownKeys() {
  static std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> known;
  return known;
}

// StoredKey through KnownKeys; empty while the settings are missing or the digest fails.
std::string StoredKeyOf(std::string_view key) {
  auto& known = KnownKeys();
  if (const auto it = known.find(key); it != known.end()) return it->second;
  std::string stored = SecurityPlayerPrefs::StoredKey(key);
  if (!stored.empty()) known.emplace(std::string(key), stored);
  return stored;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SecurityPlayerPrefs::MakeHash(std::string_view text) {
  auto hash = host::Crypto::Md5Hex(text);
  // Every key would share one empty hash: nothing may be read or written through it.
  if (!hash) Util::Debug::LogError("SecurityPlayerPrefs: MD5 failed; the value is neither read nor stored");
  return hash;
}

std::vector<std::uint8_t> SecurityPlayerPrefs::Encrypt(const std::vector<std::uint8_t>& plain) {
  const DerivedKeys* k = Keys();
  if (!k) return {};
  return host::Crypto::AesCbcEncrypt(k->keys, k->iv, plain).value_or(host::Bytes{});
}

std::vector<std::uint8_t> SecurityPlayerPrefs::Decrypt(const std::vector<std::uint8_t>& cipher) {
  const DerivedKeys* k = Keys();
  if (!k) return {};
  return host::Crypto::AesCbcDecrypt(k->keys, k->iv, cipher).value_or(host::Bytes{});
}

std::string SecurityPlayerPrefs::Encrypt(std::string_view text) {
  return host::Crypto::Base64Encode(Encrypt(ToBytes(text)));
}

std::string SecurityPlayerPrefs::Decrypt(std::string_view base64) {
  const auto cipher = host::Crypto::Base64Decode(base64);
  if (!cipher) return {};
  const auto plain = Decrypt(*cipher);
  return std::string(plain.begin(), plain.end());
}

std::string SecurityPlayerPrefs::StoredKey(std::string_view key) {
  const DerivedKeys* k = Keys();
  if (!k) return {};
  std::string salted(key);
  salted += k->saltForKey;
  return MakeHash(salted).value_or(std::string());
}

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  if (!Keys()) return;
  const std::string storedKey = StoredKeyOf(key);
  const auto hash = MakeHash(value);
  if (storedKey.empty() || !hash) return;
  std::string plain(value);
  plain += *hash;
  const std::string stored = Encrypt(plain);
  if (stored.empty()) return;
  host::PreferenceStore::Current().SetString(storedKey, stored);
}

std::string SecurityPlayerPrefs::GetSecurityValue(std::string_view key) {
  if (!Keys()) return {};
  const std::string storedKey = StoredKeyOf(key);
  if (storedKey.empty()) return {};
  const auto stored = host::PreferenceStore::Current().GetString(storedKey);
  if (!stored || stored->empty()) return {};
  const std::string plain = Decrypt(*stored);
  if (plain.size() < static_cast<std::size_t>(_hashLen)) return {};
  const std::string_view whole(plain);
  const std::string_view value = whole.substr(0, whole.size() - _hashLen);
  if (MakeHash(value) != whole.substr(whole.size() - _hashLen)) return {};
  return std::string(value);
}

void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }

void SecurityPlayerPrefs::SetInt(std::string_view key, int value) { SetSecurityValue(key, std::to_string(value)); }

void SecurityPlayerPrefs::SetBool(std::string_view key, bool value) { SetSecurityValue(key, value ? "True" : "False"); }

void SecurityPlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
  SetSecurityValue(key, std::to_string(value));
}

void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) {
  // Shortest text that reads back as the same float.
  char buffer[32];
  // to_chars writes no terminating zero, so the length comes from the end pointer.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return;
  SetSecurityValue(key, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::string SecurityPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string value = GetSecurityValue(key);
  if (value.empty()) return std::string(defaultValue);
  return value;
}

int SecurityPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  // A missing entry arrives as empty text, which is no number, so it takes the default just as
  // malformed text does.
  return host::ParseNumber<int>(GetSecurityValue(key)).value_or(defaultValue);
}

std::int64_t SecurityPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return host::ParseNumber<std::int64_t>(GetSecurityValue(key)).value_or(defaultValue);
}

float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return host::ParseNumber<float>(GetSecurityValue(key)).value_or(defaultValue);
}

bool SecurityPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  // Anything but the two words, the empty text of a missing entry included, falls through to the
  // default.
  const std::string text = GetSecurityValue(key);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return defaultValue;
}

void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
  if (!Keys()) return;
  host::PreferenceStore::Current().DeleteKey(StoredKey(key));
}

// Unlike DeleteKey, this needs no derived keys, so it reaches the store even while the settings
// are missing.
void SecurityPlayerPrefs::DeleteAll() { host::PreferenceStore::Current().DeleteAll(); }

void SecurityPlayerPrefs::Save() { host::PreferenceStore::Current().Save(); }
