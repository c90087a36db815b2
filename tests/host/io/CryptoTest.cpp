/*
 * Checks digests, key derivation, AES-CBC, Base64 and hex against fixed expected values, then
 * checks that malformed input is refused. The vectors are written as hex text and turned into
 * bytes by the same decoder that the last test covers, so a fault there can show up in other tests
 * first. Refusal is an empty optional, not an exception. The tests share no state and can run in
 * any order.
 */
#include "host/io/Crypto.h"

#include <gtest/gtest.h>

namespace {

using host::Bytes;
using host::Crypto;

// value() throws when the text is not valid hex, so a mistyped vector fails its test instead of
// being compared as empty bytes.
Bytes Hex(std::string_view hex) { return Crypto::HexDecode(hex).value(); }
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(CryptoTest, Md5MatchesPublishedDigests) {
  EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Crypto::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(CryptoTest, Pbkdf2MatchesRfc6070) {
  const Bytes salt = Text("salt");
  EXPECT_EQ(Crypto::Pbkdf2HmacSha1("password", salt, 1, 20), Hex("0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"));
  EXPECT_EQ(Crypto::Pbkdf2HmacSha1("password", salt, 4096, 20), Hex("4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"));
  // Asking for more bytes extends the same stream: the first bytes do not change.
  const Bytes longer = Crypto::Pbkdf2HmacSha1("password", salt, 1, 48);
  // SHA-1 yields 20 bytes per block, so 48 bytes take three blocks with the last one cut to 8.
  ASSERT_EQ(longer.size(), 48u);
  EXPECT_EQ(Bytes(longer.begin(), longer.begin() + 20), Hex("0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"));
}

TEST(CryptoTest, AesCbcMatchesNistVectorAndRoundTrips) {
  // SP 800-38A F.2.5, first block; PKCS7 adds one whole block of padding after it.
  const Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  const auto cipher = Crypto::AesCbcEncrypt(key, iv, plain);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);
  EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, *cipher), plain);

  // The sizes sit on both sides of a block edge: 15 bytes pad to 16, 16 and 17 both pad to 32, and
  // 100 pads to 112. Even empty data becomes one block of padding.
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
    const Bytes data(n, 0x5A);
    const auto c = Crypto::AesCbcEncrypt(key, iv, data);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), (n / 16 + 1) * 16) << n;
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, *c), data) << n;
  }
}

TEST(CryptoTest, AesCbcRefusesBadInput) {
  const Bytes key(32, 1), iv(16, 2);
  auto cipher = Crypto::AesCbcEncrypt(key, iv, Text("some saved value")).value();
  // Each refusal here breaks one thing and keeps the rest valid: a 31-byte key, then a 15-byte IV,
  // then no data.
  EXPECT_FALSE(Crypto::AesCbcEncrypt(Bytes(31, 1), iv, cipher));
  EXPECT_FALSE(Crypto::AesCbcDecrypt(key, Bytes(15, 2), cipher));
  EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, {}));
  // The 16-byte text encrypts to 32 bytes, so dropping one leaves 31, which is not a whole number
  // of blocks.
  EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)));
  // A wrong key almost always breaks the padding; this one does.
  EXPECT_FALSE(Crypto::AesCbcDecrypt(Bytes(32, 3), iv, cipher));
}

TEST(CryptoTest, Base64MatchesRfc4648) {
  // The last two rows reach the two symbols of the alphabet that are neither letters nor digits:
  // FB EF splits into the six-bit values 62, 62 and 60, giving "++8=".
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
      {"\xfb\xef", "++8="},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Crypto::Base64Encode(Text(plain)), encoded);
    EXPECT_EQ(Crypto::Base64Decode(encoded), Text(plain)) << encoded;
  }
}

TEST(CryptoTest, Base64RefusesMalformedText) {
  // Refusal covers missing padding, whitespace, the URL alphabet, and padding that is misplaced or
  // excessive. "Zh==" has the right shape, but h is 33, whose low four bits are not zero and
  // belong to no byte.
  for (const char* bad :
       {"Zg", "Zg=", "Zm9", "Zm 9v", "Zm9v\n", "Zm-v", "Zm9_", "=Zm9", "Zg==Zm9v", "Z===", "====", "Zh==", "Zm9=x"}) {
    EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
  }
}

TEST(CryptoTest, HexDecodeTakesEitherCaseAndRefusesTheRest) {
  EXPECT_EQ(Crypto::HexDecode("00ffAb"), (Bytes{0x00, 0xFF, 0xAB}));
  EXPECT_EQ(Crypto::HexDecode(""), Bytes{});
  // Two digits make a byte, so an odd count has no meaning.
  EXPECT_FALSE(Crypto::HexDecode("abc"));
  EXPECT_FALSE(Crypto::HexDecode("0g"));
}

}  // namespace
