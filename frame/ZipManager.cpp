/*
 * Packs a text or a file into a zip entry under a password, reads the first entry of a zip back as
 * text, and converts passwords between text and hexadecimal. The hexadecimal form holds the
 * UTF-16LE bytes of the password; PasswordFromHex turns it into the UTF-8 text that host::Zip is
 * given. UnZipText and ZipText take the hexadecimal form, whereas Zip takes the password text
 * itself. Failures come back as a reason in `error` for the caller to report.
 */
#include "frame/ZipManager.h"

#include <vector>

#include "host/io/Crypto.h"
#include "host/io/Files.h"
#include "host/io/Settings.h"
#include "host/io/Zip.h"

namespace {

// The lead byte marks the length and each later byte carries six bits: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-8 to code points; a malformed sequence gives U+FFFD for its first byte.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t cp = b;
    // The high bits of the lead byte give the number of bytes that follow, and its low bits start
    // the code point.
    if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07;
    } else if (b >= 0x80) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text fails here, before a byte past the end is read.
    bool ok = i + extra < text.size();
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Moves on by one byte so that the next is judged afresh: E2 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace

std::optional<std::string> ZipManager::PasswordFromHex(std::string_view passwordHex, std::string& error) {
  // An odd last digit has no partner and is dropped.
  const auto decoded = host::Crypto::HexDecode(passwordHex.substr(0, passwordHex.size() & ~std::size_t{1}));
  if (!decoded) {
    error = "is not hexadecimal";
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& bytes = *decoded;
  // UTF-16LE: pairs of bytes, low byte first; an odd last byte has no partner and is dropped.
  std::string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    // A high surrogate is paired only if both bytes of the next unit are present.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char16_t low = static_cast<char16_t>(bytes[i + 2] | (bytes[i + 3] << 8));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Bytes 3D D8 00 DE are the units D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        // The extra step of 2 below passes over the low unit.
        AppendUtf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner has no code point of its own and becomes U+FFFD; the unit
    // after it is still read by itself.
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(text, 0xFFFD);
    } else {
      AppendUtf8(text, unit);
    }
  }
  // Two digits such as "41" make one byte and no whole unit, so they end here.
  if (text.empty()) {
    error = "decodes to an empty password";
    return std::nullopt;
  }
  if (text.find('\0') != std::string::npos) {
    error = "holds a NUL character";
    return std::nullopt;
  }
  return text;
}

std::string ZipManager::PasswordToHex(std::string_view passwordText) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  const auto unit = [&](char16_t u) {
    // Low byte first, as PasswordFromHex expects: 'A' gives "4100".
    for (const int byte : {u & 0xFF, u >> 8}) {
      hex += kDigits[byte >> 4];
      hex += kDigits[byte & 0xF];
    }
  };
  for (const char32_t cp : CodePoints(passwordText)) {
    if (cp >= 0x10000) {
      // A code point above 0xFFFF takes two units: 0x1F600 less 0x10000 is 0xF600, which splits
      // into D83D and DE00 and is written "3DD800DE".
      unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
  return hex;
}

std::optional<std::string> ZipManager::PasswordSetting(std::string_view key, std::string& error) {
  if (!host::Settings::Has(key)) {
    error = "the setting " + std::string(key) + " is missing";
    return std::nullopt;
  }
  std::string hex = host::Settings::Get(key);
  std::string reason;
  // Decoded only to check it; the hexadecimal form is returned, since UnZipText and ZipText decode
  // it themselves.
  if (!PasswordFromHex(hex, reason)) {
    error = "the setting " + std::string(key) + " " + reason;
    return std::nullopt;
  }
  return hex;
}

std::optional<std::string> ZipManager::UnZipText(std::span<const std::uint8_t> stream, std::string_view passwordHex,
                                                 std::string& error) {
  std::string reason;
  const auto pass = PasswordFromHex(passwordHex, reason);
  if (!pass) {
    error = "the password " + reason;
    return std::nullopt;
  }
  auto bytes = host::Zip::ReadFirstEntry(stream, *pass, error);
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  // A byte-order mark left in place would join the first field of a table, and its index would not
  // parse as a number.
  return std::string(host::files::StripBom(text));
}

bool ZipManager::ZipText(std::string_view text, std::string_view entryName, const std::filesystem::path& zipFileName,
                         std::string_view passwordHex, std::string& error) {
  std::string reason;
  const auto pass = PasswordFromHex(passwordHex, reason);
  // A password that does not decode returns before anything is written to zipFileName.
  if (!pass) {
    error = zipFileName.string() + ": the password " + reason;
    return false;
  }
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return host::Zip::WriteSingleEntry(zipFileName, entryName, bytes, *pass, error);
}

bool ZipManager::Zip(const std::string& sourceFileName, const std::string& zipFileName, std::string_view passwordText,
                     std::string& error) {
  // The source is read whole, up to the entry size limit, before the zip is written.
  const auto read = host::files::ReadFile(sourceFileName, host::Zip::kMaxEntrySize);
  if (!read) {
    error = read.error;
    return false;
  }
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()),
                                            read.bytes.size());
  // The entry is named by the file name alone: "a/b.txt" is stored as "b.txt".
  return host::Zip::WriteSingleEntry(zipFileName, std::filesystem::path(sourceFileName).filename().string(), bytes,
                                     passwordText, error);
}
