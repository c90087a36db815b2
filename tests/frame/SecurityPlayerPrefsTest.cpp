#include "frame/SecurityPlayerPrefs.h"

#include <climits>
#include <functional>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "host/core/Log.h"
#include "host/io/Crypto.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Settings.h"

#include "LogCapture.h"

// While set, libcrypto's one-shot digest fails, as it can when no provider offers MD5. The test
// executable's definition takes the place of the library's; otherwise it passes the call on.
bool failDigest = false;

// Has the exact C name and signature of the library function, so the dynamic linker binds calls
// from the crypto code to this definition first.
extern "C" int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
                          ENGINE* impl) {
  using Real = int (*)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*);
  // RTLD_NEXT looks past this executable to the next definition, the library's own; an ordinary
  // lookup could find this function again and recurse without end. The static keeps the result, so
  // the search runs once.
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "EVP_Digest"));
  // Zero is the library's failure result. The output buffer and the size are left untouched, so a
  // caller that ignored the result would go on with whatever they held.
  if (failDigest) return 0;
  return real(data, count, md, size, type, impl);
}

namespace {

// Asks for the current store on each call, because tests install new ones and a kept reference
// would point to a replaced store.
host::PreferenceStore& Platform() { return host::PreferenceStore::Current(); }

class SecurityPlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion in SetUp makes the framework skip the test body, so no test runs on
    // missing settings.
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
  }

  // Constructed before SetUp, so a line logged while the settings load also counts against the
  // tests that expect an empty log.
  LogCapture log_;
};

// Expected texts computed outside the game with the openssl, md5sum and base64 command lines from the
// shipped constants; a change of the constants or of the format breaks every player's saved progress.
TEST_F(SecurityPlayerPrefsTest, StoredFormMatchesKnownAnswers) {
  struct Case {
    const char* key;
    std::function<void()> write;
    const char* storedKey;
    const char* storedValue;
  };
  const Case cases[] = {
      {"MyGold", [] { SecurityPlayerPrefs::SetInt("MyGold", 30000); }, "4d59e9e22ec31ec5e5983e2097024edd",
       "15AuD+KuF4auV1eE2ySRU2Sq/aAKF6VUQ9hO85FHI+930psWIlTE7l3M3So38mLy"},
      {"isEventStage", [] { SecurityPlayerPrefs::SetBool("isEventStage", true); }, "885fc094601f5018c637fccc344ba023",
       "76AhcLyl9KhhnQ6szZ/NR+qDceKEw4wSeBTNbNBCFo5HK2/dhTPwCBSA4kecR8nY"},
      {"닉네임", [] { SecurityPlayerPrefs::SetString("닉네임", "별빛 사탕"); }, "21152ec9fb5c8317b0138314557e0775",
       "hUyh9PDgyBdA0G5DwtQ6MD0frJ8qUhTYU2HUCHFkHYsEHFgXBCmRFC3D86pLobJW"},
  };
  for (const Case& c : cases) {
    c.write();
    EXPECT_EQ(SecurityPlayerPrefs::StoredKey(c.key), c.storedKey);
    // Read from the platform store directly, so the encrypted text itself is compared. A round
    // trip alone would still pass if writer and reader changed together.
    EXPECT_EQ(Platform().GetString(c.storedKey), c.storedValue) << c.key;
  }
  // Read only after all three entries are written, so this also shows that they do not overwrite
  // one another.
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), 30000);
  EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isEventStage", false));
  EXPECT_EQ(SecurityPlayerPrefs::GetString("닉네임", ""), "별빛 사탕");
  EXPECT_TRUE(log_.lines.empty());
}

// With a failed digest every key would hash alike and overwrite one another: nothing is stored or
// read, and the failure is logged.
TEST_F(SecurityPlayerPrefsTest, AFailedDigestStoresAndReadsNothing) {
  SecurityPlayerPrefs::SetInt("MyGold", 5);
  failDigest = true;
  EXPECT_EQ(host::Crypto::Md5Hex("abc"), std::nullopt);
  SecurityPlayerPrefs::SetInt("MyStar", 7);
  SecurityPlayerPrefs::SetInt("MyBank", 8);
  // A key already used before the failure neither reads nor takes a new value either.
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), -1);
  SecurityPlayerPrefs::SetInt("MyGold", 9);
  failDigest = false;
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), 5);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyStar", -1), -1);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyBank", -1), -1);
  EXPECT_FALSE(Platform().HasKey(""));
  ASSERT_FALSE(log_.errors.empty());
  EXPECT_EQ(log_.errors[0], "SecurityPlayerPrefs: MD5 failed; the value is neither read nor stored");
}

TEST_F(SecurityPlayerPrefsTest, TypedRoundTripsAndConversions) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"ints",
       [] {
         SecurityPlayerPrefs::SetInt("a", 0);
         SecurityPlayerPrefs::SetInt("b", -15);
         SecurityPlayerPrefs::SetInt("c", INT_MAX);
         SecurityPlayerPrefs::SetInt("d", INT_MIN);
       },
       [] {
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("a", 9), 0);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("b", 9), -15);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("c", 9), INT_MAX);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("d", 9), INT_MIN);
         // Numbers are stored as decimal text, so a text read of an integer entry gives its
         // digits.
         EXPECT_EQ(SecurityPlayerPrefs::GetString("b"), "-15");
       }},
      {"long beyond int", [] { SecurityPlayerPrefs::SetLong("l", 9876543210123LL); },
       [] {
         EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), 9876543210123LL);
         // 9876543210123 is above the int maximum of 2147483647, so the narrower read gives the
         // default 4 instead of a truncated number.
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("l", 4), 4);
       }},
      {"float",
       [] {
         SecurityPlayerPrefs::SetFloat("f", 0.1f);
         SecurityPlayerPrefs::SetFloat("g", -2.5f);
       },
       [] {
         // Compared exactly: the stored text must carry enough digits to give back the same float.
         EXPECT_EQ(SecurityPlayerPrefs::GetFloat("f", 3.0f), 0.1f);
         EXPECT_EQ(SecurityPlayerPrefs::GetString("g"), "-2.5");
       }},
      {"bools as True/False",
       [] {
         SecurityPlayerPrefs::SetBool("t", true);
         SecurityPlayerPrefs::SetBool("u", false);
       },
       [] {
         EXPECT_EQ(SecurityPlayerPrefs::GetString("t"), "True");
         EXPECT_EQ(SecurityPlayerPrefs::GetString("u"), "False");
         EXPECT_TRUE(SecurityPlayerPrefs::GetBool("t", false));
         EXPECT_FALSE(SecurityPlayerPrefs::GetBool("u", true));
       }},
      {"bool text in any case",
       [] {
         SecurityPlayerPrefs::SetString("t", "TRUE");
         SecurityPlayerPrefs::SetString("u", "fAlSe");
       },
       [] {
         EXPECT_TRUE(SecurityPlayerPrefs::GetBool("t", false));
         EXPECT_FALSE(SecurityPlayerPrefs::GetBool("u", true));
       }},
      {"a bool is not an int", [] { SecurityPlayerPrefs::SetBool("k", true); },
       [] { EXPECT_EQ(SecurityPlayerPrefs::GetInt("k", 7), 7); }},
      {"an int is not a bool", [] { SecurityPlayerPrefs::SetInt("k", 1); },
       [] {
         // Asked with both defaults, because either answer alone could be a parsed value. Getting
         // the default each time shows that the text 1 is not taken as a bool.
         EXPECT_FALSE(SecurityPlayerPrefs::GetBool("k", false));
         EXPECT_TRUE(SecurityPlayerPrefs::GetBool("k", true));
       }},
      {"non-decimal texts read as the default",
       [] {
         SecurityPlayerPrefs::SetString("x", "12abc");
         SecurityPlayerPrefs::SetString("y", " 12");
         SecurityPlayerPrefs::SetString("z", "99999999999");
       },
       [] {
         // The whole text has to be a number that fits: trailing letters are not cut off to give
         // 12, a leading space is not skipped, and 99999999999 is too large for an int.
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("x", 1), 1);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("y", 1), 1);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("z", 1), 1);
         EXPECT_EQ(SecurityPlayerPrefs::GetFloat("x", 2.0f), 2.0f);
       }},
      {"an empty text counts as absent", [] { SecurityPlayerPrefs::SetString("e", ""); },
       [] {
         EXPECT_EQ(SecurityPlayerPrefs::GetString("e", "dflt"), "dflt");
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("e", 3), 3);
       }},
      {"keys differing in case are different entries",
       [] {
         SecurityPlayerPrefs::SetInt("Key", 1);
         SecurityPlayerPrefs::SetInt("key", 2);
       },
       [] {
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("Key", 0), 1);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("key", 0), 2);
       }},
      {"a text with a '|' and a line break", [] { SecurityPlayerPrefs::SetString("s", "a|b\nc"); },
       [] { EXPECT_EQ(SecurityPlayerPrefs::GetString("s", ""), "a|b\nc"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, since several cases use the same keys and an earlier entry could
    // satisfy a later check.
    host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
    c.write();
    c.check();
  }
}

TEST_F(SecurityPlayerPrefsTest, ReadingAMissingKeyLeavesThePlatformStoreAlone) {
  SecurityPlayerPrefs::SetInt("other", 5);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("never", 42), 42);
  EXPECT_EQ(SecurityPlayerPrefs::GetString("never", "d"), "d");
  // A getter that wrote its default back would have created an entry under this key.
  EXPECT_FALSE(Platform().HasKey(SecurityPlayerPrefs::StoredKey("never")));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("other", 0), 5);
}

TEST_F(SecurityPlayerPrefsTest, DamagedValuesReadAsTheDefaultAndLogNothing) {
  const std::string key = SecurityPlayerPrefs::StoredKey("MyGold");
  SecurityPlayerPrefs::SetInt("MyGold", 30000);
  // The stored form of a valid value, taken from the platform store as the starting point for the
  // damaged ones.
  const std::string good = *Platform().GetString(key);
  const host::Bytes cipher = *host::Crypto::Base64Decode(good);

  // Each entry gets further through the read than a plain decoding error: a wrong cipher length, a
  // text too short to hold a digest, a digest that does not match. The last one passes the digest
  // check and is refused only because its value is empty.
  std::vector<std::pair<std::string, std::string>> damaged = {
      {"not Base64", "not base64!"},
      {"Base64 of a partial block", host::Crypto::Base64Encode(host::Bytes(cipher.begin(), cipher.end() - 3))},
      {"plain text shorter than the digest", SecurityPlayerPrefs::Encrypt("30000")},
      {"digest of another value", SecurityPlayerPrefs::Encrypt("30000" + *SecurityPlayerPrefs::MakeHash("30001"))},
      {"a well-formed empty value", SecurityPlayerPrefs::Encrypt(*SecurityPlayerPrefs::MakeHash(""))},
  };
  // Covers the start, the middle and the last byte of the cipher, so damage at either end is
  // noticed as well.
  for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{20}, cipher.size() - 1}) {
    host::Bytes flipped = cipher;
    // Changes a single bit, the smallest possible damage.
    flipped[at] ^= 0x01;
    damaged.emplace_back("flipped byte " + std::to_string(at), host::Crypto::Base64Encode(flipped));
  }
  for (const auto& [name, stored] : damaged) {
    // Written under the real key and past the typed layer, so the next reads meet the damaged
    // text.
    Platform().SetString(key, stored);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -7), -7) << name;
    EXPECT_EQ(SecurityPlayerPrefs::GetString("MyGold", "d"), "d") << name;
  }
  // Damaged text is silent, unlike a failed digest, which is logged as an error.
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SecurityPlayerPrefsTest, DeleteKeyDeleteAllAndSave) {
  // The counter lives outside because Install takes ownership of the store, leaving the test no
  // pointer to ask.
  struct CountingStore : host::PreferenceStore {
    int* saves;
    explicit CountingStore(int* s) : saves(s) {}
    void Save() override { ++*saves; }
  };
  int saves = 0;
  host::PreferenceStore::Install(std::make_unique<CountingStore>(&saves));
  SecurityPlayerPrefs::SetInt("a", 1);
  SecurityPlayerPrefs::SetInt("b", 2);
  // Setters change the store without saving it; only the explicit Save below does.
  EXPECT_EQ(saves, 0);
  SecurityPlayerPrefs::DeleteKey("a");
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("a", 0), 0);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("b", 0), 2);
  SecurityPlayerPrefs::Save();
  EXPECT_EQ(saves, 1);
  SecurityPlayerPrefs::DeleteAll();
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("b", 0), 0);
}

// Runs in a fresh process, so the store has never seen its settings.
TEST(SecurityPlayerPrefsDeathTest, WithoutItsSettingsTheStoreWritesNothing) {
  // This style starts the test program again for the child process. A plain fork would inherit
  // settings that earlier tests had already loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's variables cannot be seen from here, so the verdict travels in the exit code: 0
  // only if no write reached the store and the read gave the default 8.
  EXPECT_EXIT(
      {
        host::Log::SetEcho(false);
        host::Settings::Clear();
        struct WriteCounter : host::PreferenceStore {
          int* writes;
          explicit WriteCounter(int* w) : writes(w) {}
          void SetString(std::string_view k, std::string_view v) override {
            ++*writes;
            // Still passes the write on, so a value that was stored would also show up in the read
            // that follows.
            PreferenceStore::SetString(k, v);
          }
        };
        int writes = 0;
        host::PreferenceStore::Install(std::make_unique<WriteCounter>(&writes));
        SecurityPlayerPrefs::SetInt("MyGold", 5);
        SecurityPlayerPrefs::SetBool("isBGM", true);
        const bool wroteNothing = writes == 0;
        const bool defaults = SecurityPlayerPrefs::GetInt("MyGold", 8) == 8;
        std::exit(wroteNothing && defaults ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
