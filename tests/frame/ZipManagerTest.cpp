/*
 * Exercises the zip and password helpers: passwords go to and from UTF-16LE hex, archives are
 * written into a temporary folder and read back from memory, and bad input must be refused with a
 * message. Zip takes the password as plain UTF-8 while ZipText and UnZipText take its hex form, so
 * the tests convert with PasswordToHex where the two meet. One test runs the zip and unzip
 * programs to check the archive format in both directions.
 */
#include "frame/ZipManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TempFolder.h"

namespace {

// A file that cannot be opened gives an empty vector, so a missing archive shows up as a failed
// UnZipText, not here.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The password of its hex form, or "(refused: <reason>)".
std::string FromHex(std::string_view hex) {
  std::string error;
  const auto text = ZipManager::PasswordFromHex(hex, error);
  return text ? *text : "(refused: " + error + ")";
}

// Both programs must start and exit with 0; the shell reports a command it cannot find as a
// non-zero status.
bool HaveInfoZip() {
  return std::system("zip -v >/dev/null 2>&1") == 0 && std::system("unzip -v >/dev/null 2>&1") == 0;
}

TEST(ZipManagerTest, PasswordHexIsUtf16LittleEndian) {
  // Four digits make one unit, low byte first: 5A00 is 0x005A, which is Z.
  EXPECT_EQ(FromHex("5A00710057004B007200500075004A007700"), "ZqWKrPuJw");
  const struct {
    std::string text;
    std::string hex;
  } cases[] = {
      {"A", "4100"},
      {"\xC3\xA9", "E900"},              // two UTF-8 bytes, one UTF-16 unit
      {"\xEA\xB0\x80", "00AC"},          // U+AC00, high byte non-zero
      {"\xF0\x9F\x98\x80", "3DD800DE"},  // U+1F600, a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZipManager::PasswordToHex(c.text), c.hex);
    EXPECT_EQ(FromHex(c.hex), c.text) << c.hex;
  }
  // 4100420 gives the bytes 41 00 42 once the last digit is dropped; 42 then has no partner to
  // make a unit, so only A is left.
  const struct {
    const char* hex;
    const char* result;
  } decoded[] = {
      // An odd trailing digit, and a trailing lone byte, are ignored; lower case is fine.
      {"41004", "A"},
      {"4100420", "A"},
      {"6a00", "j"},
      // A lone surrogate decodes to U+FFFD.
      {"00D8", "\xEF\xBF\xBD"},
      {"4G00", "(refused: is not hexadecimal)"},
      // A zip password is a C string: empty would mean no encryption, a NUL would cut it short.
      {"", "(refused: decodes to an empty password)"},
      {"7", "(refused: decodes to an empty password)"},
      {"00", "(refused: decodes to an empty password)"},
      {"410000004200", "(refused: holds a NUL character)"},
  };
  for (const auto& d : decoded) EXPECT_EQ(FromHex(d.hex), d.result) << d.hex;
}

TEST(ZipManagerTest, ZipThenUnZipTextRoundTripsTheFirstEntry) {
  TempFolder dir;
  // The first three bytes are a UTF-8 byte order mark. The text expected back starts at the brace,
  // so the mark must be gone by the time UnZipText returns.
  const auto source = dir.Write("src/stage.txt", "\xEF\xBB\xBF{\"limit_Move\":3}");
  const auto archive = (dir.path() / "out.zip").string();
  std::string error;
  ASSERT_TRUE(ZipManager::Zip(source.string(), archive, "p\xC3\xA4ss", error)) << error;
  EXPECT_EQ(ZipManager::UnZipText(ReadBytes(archive), ZipManager::PasswordToHex("p\xC3\xA4ss"), error),
            "{\"limit_Move\":3}")
      << error;
  EXPECT_FALSE(ZipManager::Zip((dir.path() / "missing.txt").string(), archive, "x", error));
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(error.rfind((dir.path() / "missing.txt").string() + ": ", 0), 0u) << error;
  EXPECT_FALSE(ZipManager::UnZipText(ReadBytes(archive), "ZZ", error));
  EXPECT_EQ(error, "the password is not hexadecimal");

  // The text form writes what the game reads, the path named once in a failure.
  const auto packed = dir.path() / "text.zip";
  ASSERT_TRUE(ZipManager::ZipText("{}", "1.txt", packed, ZipManager::PasswordToHex("k"), error)) << error;
  EXPECT_EQ(ZipManager::UnZipText(ReadBytes(packed), ZipManager::PasswordToHex("k"), error), "{}") << error;
  // The target is a folder, so it cannot be written as a file.
  EXPECT_FALSE(ZipManager::ZipText("{}", "1.txt", dir.path(), ZipManager::PasswordToHex("k"), error));
  EXPECT_EQ(error.find(dir.path().string()), 0u) << error;
  // Searching from position 1 skips the match at the start and finds a second mention of the path,
  // if there is one.
  EXPECT_EQ(error.find(dir.path().string(), 1), std::string::npos) << error;
}

TEST(ZipManagerTest, InteroperatesWithInfoZip) {
  if (!HaveInfoZip()) GTEST_SKIP() << "zip/unzip not installed";
  TempFolder dir;
  dir.Write("first.txt", "one");
  dir.Write("second.txt", "two");
  const std::string hex = ZipManager::PasswordToHex("ZqWKrPuJw");
  // first.txt is named first and so becomes the first entry, the one UnZipText returns.
  ASSERT_EQ(
      std::system(("cd '" + dir.path().string() + "' && zip -q -P ZqWKrPuJw two.zip first.txt second.txt").c_str()), 0);
  std::string error;
  EXPECT_EQ(ZipManager::UnZipText(ReadBytes(dir.path() / "two.zip"), hex, error), "one");

  // And the other way round: Info-ZIP opens what we write.
  ASSERT_TRUE(
      ZipManager::Zip((dir.path() / "second.txt").string(), (dir.path() / "ours.zip").string(), "ZqWKrPuJw", error));
  // Zip was given a full path but the entry is asked for as plain second.txt, so the archive has
  // to store the file name without its folders.
  ASSERT_EQ(
      std::system(
          ("cd '" + dir.path().string() + "' && unzip -qq -P ZqWKrPuJw -p ours.zip second.txt > got.txt").c_str()),
      0);
  EXPECT_EQ(ReadBytes(dir.path() / "got.txt"), (std::vector<std::uint8_t>{'t', 'w', 'o'}));
  // A failure with another password shows that the entry really is encrypted.
  EXPECT_NE(std::system(("cd '" + dir.path().string() + "' && unzip -qq -P wrong -p ours.zip >/dev/null 2>&1").c_str()),
            0);
}

TEST(ZipManagerTest, BadArchivesGiveNothingWithAReason) {
  TempFolder dir;
  const auto source = dir.Write("a.txt", "text");
  std::string made;
  ASSERT_TRUE(ZipManager::Zip(source.string(), (dir.path() / "a.zip").string(), "right", made));
  const auto good = ReadBytes(dir.path() / "a.zip");
  // An archive without entries is just the 22-byte end record: its 4-byte signature and 18 bytes
  // of zero counts, sizes and offsets.
  const std::string emptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  // Each reason is a part of the message, not the whole of it. The last row cuts a good archive in
  // half, which loses the end record that a zip keeps in its final bytes.
  const struct {
    std::vector<std::uint8_t> bytes;
    std::string password;
    std::string reason;
  } cases[] = {
      {good, "wrong", "password"},
      {good, "", "empty password"},
      {{emptyZip.begin(), emptyZip.end()}, "right", "no entry"},
      {{}, "right", ""},
      {{'h', 'e', 'l', 'l', 'o'}, "right", "not a zip"},
      {{good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}, "right", ""},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message from an earlier row cannot satisfy the checks of
    // a later one.
    std::string error;
    EXPECT_FALSE(ZipManager::UnZipText(c.bytes, ZipManager::PasswordToHex(c.password), error)) << c.reason;
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
