/*
 * Checks the text tables from packed file to parsed rows. Pack zips a table's text with the
 * password from the settings below a temporary resource root; a Load_ method then opens the
 * archive, splits each line at '|' and appends rows to its public list, stopping at the first bad
 * line with one log line. Text lookups search the loaded rows and take the column of the current
 * language. Further tests cover where the password comes from, how the language is stored, and the
 * tables the build packs. Resource root, settings and preference store are shared by the process,
 * so the fixture sets them up before each test.
 */
#include "frame/TableDataManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/ZipManager.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"

#include "LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Language = TableDataManager::Language;

// Gives each test its own resource root, holding only the tables it packs itself.
class TableDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    // LocalTextSetting stores the language here; a new store keeps one test's choice out of the
    // next.
    host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
    // The process id keeps test processes that run at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("brillora-tables-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Table");
    previous_ = host::Resources::Root();
    host::Resources::SetRoot(root_);
  }
  void TearDown() override {
    host::Resources::SetRoot(previous_);
    fs::remove_all(root_);
  }

  // Packs `text` as the table resource "Table/<name>" with the tables' password.
  void Pack(const std::string& name, const std::string& text) {
    const fs::path source = root_ / name;
    // The stream is a temporary, so the text is written out and closed before Zip reads the file.
    std::ofstream(source, std::ios::binary) << text;
    std::string error;
    // The setting holds the password as hex digits, while Zip takes the password itself.
    const auto password = ZipManager::PasswordFromHex(host::Settings::Get("table_zip_password"), error);
    // A failed ASSERT leaves only this helper, not the calling test; the test is still marked as
    // failed.
    ASSERT_TRUE(password) << error;
    ASSERT_TRUE(ZipManager::Zip(source.string(), (root_ / "Table" / name).string(), *password, error)) << error;
    fs::remove(source);
  }

  // One full line of 13 fields, the index and twelve texts: TextRow(1, "x") gives
  // "1|x-kor|x-eng|...|x-es". Each text names its column, so a lookup shows which one it came
  // from.
  static std::string TextRow(int index, const std::string& tag) {
    std::string row = std::to_string(index);
    for (const char* column : {"kor", "eng", "ja", "zh_TW", "zh_CN", "hi", "ar", "ru", "de", "pl", "fr", "es"})
      row += "|" + tag + "-" + column;
    return row + "\n";
  }

  fs::path root_, previous_;
  LogCapture log_;
};

TEST_F(TableDataManagerTest, EachLanguageShowsItsColumn) {
  Pack("Text", "12|a|b|c|d|e|f|g|h|i|j|k|l\n");
  TableDataManager tables;
  tables.Load_LocalizingTable();
  // Letters stand for columns in file order, a for kor up to l for es. Columns f, g and j (hi, ar,
  // pl) have no language in this list. A value outside the listed languages, 42 here, falls back
  // to the English column.
  const std::pair<Language, const char*> cases[] = {
      {Language::KO, "a"},    {Language::EN, "b"},
      {Language::JA, "c"},    {Language::ZH_TW, "d"},
      {Language::ZH_CN, "e"}, {Language::RU, "h"},
      {Language::DE, "i"},    {Language::FR, "k"},
      {Language::ES, "l"},    {static_cast<Language>(42), "b"},
  };
  for (const auto& [language, text] : cases) {
    tables.SetCurrentLanguage(language);
    EXPECT_EQ(tables.GetLocalizeText(12), text) << static_cast<int>(language);
  }
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(TableDataManagerTest, ParserEdgeCases) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> ids;  // rows loaded, in order
    std::string lastEs;    // `es` column of the last row
    std::vector<std::string> log;
  };
  // The number in the log line counts lines from 0, so a fault in the second line reads "Error
  // :1". An empty line also ends the loading, but without a log line: row 2 after it is missing.
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so it has to be refused, not
  // shortened.
  const Case cases[] = {
      {"final line break", TextRow(1, "x") + TextRow(2, "y"), {1, 2}, "y-es", {}},
      {"no final line break", TextRow(1, "x") + "2|a|b|c|d|e|f|g|h|i|j|k|z", {1, 2}, "z", {}},
      {"empty line in the middle", TextRow(1, "x") + "\n" + TextRow(2, "y"), {1}, "x-es", {}},
      {"CRLF keeps the \\r", "7|a|b|c|d|e|f|g|h|i|j|k|l\r\n" + TextRow(8, "y"), {7, 8}, "y-es", {}},
      {"number with blanks", " 9 |a|b|c|d|e|f|g|h|i|j|k|l\n", {9}, "l", {}},
      {"extra fields are ignored", "3|a|b|c|d|e|f|g|h|i|j|k|l|m|n\n", {3}, "l", {}},
      {"not a number",
       TextRow(1, "x") + "x1|a|b|c|d|e|f|g|h|i|j|k|l\n" + TextRow(3, "z"),
       {1},
       "x-es",
       {"Error :1  Load_LocalizingTable"}},
      {"too few fields",
       TextRow(1, "x") + TextRow(2, "y") + "3|a|b\n",
       {1, 2},
       "y-es",
       {"Error :2  Load_LocalizingTable"}},
      {"number beyond 32 bits", "4294967297|a|b|c|d|e|f|g|h|i|j|k|l\n", {}, "", {"Error :0  Load_LocalizingTable"}},
      {"empty", "", {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pack("Text", c.text);
    log_.lines.clear();
    // Loading appends, so each case needs a manager of its own.
    TableDataManager tables;
    tables.Load_LocalizingTable();
    std::vector<int> ids;
    for (const auto& row : tables.m_LocalizingData) ids.push_back(row.index);
    EXPECT_EQ(ids, c.ids);
    // back() on an empty vector is undefined, and two cases load no row.
    if (!ids.empty()) {
      EXPECT_EQ(tables.m_LocalizingData.back().es, c.lastEs);
    }
    EXPECT_EQ(log_.lines, c.log);
  }
  // The '\r' stays in the last text column of its line.
  Pack("Text", "7|a|b|c|d|e|f|g|h|i|j|k|l\r\n");
  // The CRLF case above looks only at its last row, which ends in a plain '\n'; here the row with
  // the '\r' is the last one.
  TableDataManager tables;
  tables.Load_LocalizingTable();
  ASSERT_EQ(tables.m_LocalizingData.size(), 1u);
  EXPECT_EQ(tables.m_LocalizingData[0].es, "l\r");
}

// Two rows loaded twice make four, all with index 5. The lookup takes the first match, and with no
// language set it shows the English text.
TEST_F(TableDataManagerTest, FirstRowWinsAndLoadingTwiceAppends) {
  Pack("Text", TextRow(5, "first") + TextRow(5, "second"));
  TableDataManager tables;
  tables.Load_LocalizingTable();
  tables.Load_LocalizingTable();
  EXPECT_EQ(tables.m_LocalizingData.size(), 4u);
  EXPECT_EQ(tables.GetLocalizeText(5), "first-eng");
}

// A missing table leaves the list empty, and a lookup that finds no row returns a fixed text
// instead of failing. Each logs its own line.
TEST_F(TableDataManagerTest, AMissingTextIdOrTableIsReported) {
  TableDataManager tables;
  tables.Load_LocalizingTable();
  EXPECT_TRUE(tables.m_LocalizingData.empty());
  EXPECT_EQ(tables.GetLocalizeText(99), "NULL Data");
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"Load_LocalizingTable null", "99 : Localizing Data NULL"}));

  // A table packed with another password does not open: the list stays empty and the game goes on.
  const fs::path source = root_ / "Text";
  std::ofstream(source, std::ios::binary) << TextRow(1, "x");
  std::string error;
  // Zip is called directly because Pack would use the password from the settings.
  ASSERT_TRUE(ZipManager::Zip(source.string(), (root_ / "Table/Text").string(), "not the password", error));
  log_.lines.clear();
  tables.Load_LocalizingTable();
  EXPECT_TRUE(tables.m_LocalizingData.empty());
  // Opening the archive logs a line of its own before the loader's; only the loader's text is
  // fixed here.
  ASSERT_EQ(log_.lines.size(), 2u);
  EXPECT_EQ(log_.lines[1], "Load_LocalizingTable null");
}

// While a GameManager exists, its m_zipCode opens the tables; otherwise the setting does. A wrong
// code must therefore make a load fail although the setting is still right.
TEST_F(TableDataManagerTest, TheFrameObjectsPasswordIsUsed) {
  Pack("2_goldbox", "0|10|100\n");
  host::testing::Driver driver;
  GameManager* manager = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
  ASSERT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(manager->m_zipCode, host::Settings::Get("table_zip_password"));
  // m_zipCode holds the hex form, like the setting, so the wrong password is converted too. A
  // plain "wrong" would not be valid hex and would test something else.
  manager->m_zipCode = ZipManager::PasswordToHex("wrong");
  TableDataManager tables;
  tables.Load_GoldBox();
  EXPECT_TRUE(tables.m_GoldBoxStage.empty());
  manager->m_zipCode = host::Settings::Get("table_zip_password");
  tables.Load_GoldBox();
  EXPECT_EQ(tables.m_GoldBoxStage.size(), 1u);
  // Once the frame object is gone the setting serves again; no pointer to it is left behind.
  manager->m_zipCode = ZipManager::PasswordToHex("wrong");
  host::Object::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(GameManager::Instance(), nullptr);
  tables.Load_GoldBox();
  // The last code on the destroyed object was wrong, so a second row can only come from the
  // setting: one row from the load before, one from this load.
  EXPECT_EQ(tables.m_GoldBoxStage.size(), 2u);
}

// Each case packs a good line, a bad line and the good line again. Exactly one row may arrive: the
// first is kept, the bad one stops the loading, and the third is not reached.
TEST_F(TableDataManagerTest, EveryTableLoadsItsColumnsAndReportsItsOwnError) {
  struct Case {
    const char* resource;
    std::function<void(TableDataManager&)> load;
    std::string good;
    std::string bad;
    const char* error;
    std::function<void(const TableDataManager&)> check;
  };
  // The bad lines vary the fault: too few fields, letters in a number, an empty number. The gold
  // box line ends in "\r\n" and still gives 100, so a '\r' after a number does no harm, while in a
  // text column it stays. Load_FreeCoinReward and Load_FreeBoxReward log the same message.
  const Case cases[] = {
      {"2_goldbox", &TableDataManager::Load_GoldBox, "0|10|100\r\n", "1|x|5\n", "Load_GoldBox",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_GoldBoxStage.size(), 1u);
         EXPECT_EQ(t.m_GoldBoxStage[0].stage, 10);
         EXPECT_EQ(t.m_GoldBoxStage[0].gold, 100);
       }},
      {"5_store", &TableDataManager::Load_Shop, "3|1|$1.99|2000|2400|1|4|ab12cd\n", "4|1|$1\n", "Load_Shop",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_ShopList.size(), 1u);
         const ShopList& r = t.m_ShopList[0];
         EXPECT_EQ(std::tie(r.index, r.saletype, r.price, r.gold, r.salegold, r.display, r.productkind, r.adjust),
                   std::make_tuple(3, 1, std::string("$1.99"), 2000, 2400, 1, 4, std::string("ab12cd")));
       }},
      {"4_daily_reward", &TableDataManager::Load_DailyReward, "2|1|3|40\n", "3|1|3|\n", "Load_DailyReward",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_DailyReward.size(), 1u);
         const DailyReward& r = t.m_DailyReward[0];
         EXPECT_EQ(std::tie(r.index, r.type, r.reward, r.gold), std::make_tuple(2, 1, 3, 40));
       }},
      {"8_buyprice", &TableDataManager::Load_BuyGold, "1|continue|1|900\n", "2|item|one|200\n", "Load_BuyGold error",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_buyprice.size(), 1u);
         const BuyPrice& r = t.m_buyprice[0];
         EXPECT_EQ(std::tie(r.index, r.type, r.typeindex, r.buyprice),
                   std::make_tuple(1, std::string("continue"), 1, 900));
       }},
      {"9_gpgs", &TableDataManager::Load_Achivement, "5|15|2|30\n", "6|15|2\n", "Load_Achivement error",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_achivement.size(), 1u);
         const GPGSAchivement& r = t.m_achivement[0];
         EXPECT_EQ(std::tie(r.index, r.point, r.type, r.value), std::make_tuple(5, 15, 2, 30));
       }},
      {"11_freecoin", &TableDataManager::Load_FreeCoinReward, "0|120|0|1|150\n", "1|2m|0|1|150\n", "Load_cp error",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_FreeRewardlist.size(), 1u);
         const FreeReward& r = t.m_FreeRewardlist[0];
         EXPECT_EQ(std::tie(r.index, r.cooltime, r.type, r.kind, r.reward), std::make_tuple(0, 120, 0, 1, 150));
       }},
      {"13_freeBox", &TableDataManager::Load_FreeBoxReward, "0|1|gold_02|50|30|20\n", "1|1|gold|50|30|\n",
       "Load_cp error",
       [](const TableDataManager& t) {
         ASSERT_EQ(t.m_FreeBoxlist.size(), 1u);
         const FreeBox& r = t.m_FreeBoxlist[0];
         // The file has one field for each rate and none for the accumulated rates, which are
         // still 0 after loading.
         EXPECT_EQ(std::tie(r.index, r.type, r.kind, r.reward, r.rate1, r.accumulateRate1, r.rate2, r.accumulateRate2),
                   std::make_tuple(0, 1, std::string("gold_02"), 50, 30, 0, 20, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    Pack(c.resource, c.good + c.bad + c.good);
    log_.lines.clear();
    TableDataManager tables;
    // The pointer to a member function held in the std::function is called on this manager.
    c.load(tables);
    c.check(tables);
    EXPECT_EQ(log_.lines, std::vector<std::string>{c.error});
  }
}

// The codes are case-sensitive: "zh_TW" selects ZH_TW, but "ZH_TW" does not.
TEST_F(TableDataManagerTest, LanguageCodeSetsAndStoresTheLanguage) {
  const struct {
    const char* code;
    Language expected;
  } cases[] = {{"pt", Language::EN},    {"ko", Language::KO}, {"zh_TW", Language::ZH_TW}, {"es", Language::ES},
               {"ZH_TW", Language::ES}, {"", Language::ES},   {"de", Language::DE}};
  // All cases run on one manager, so each starts from the language the last one left. "ZH_TW" and
  // the empty code both expect ES right after "es" has set it; a case put between them would
  // change their starting point.
  TableDataManager tables;
  for (const auto& c : cases) {
    tables.LocalTextSetting(c.code);
    EXPECT_EQ(tables.CurrentLanguage(), c.expected) << c.code;
    // The key is spelled as the game stores it. A missing entry reads as -1 and fails the
    // comparison.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrenLanguage", -1), static_cast<int>(c.expected)) << c.code;
  }
}

// Uses no fixture because no table is read: the driver supplies the scene in which Instance()
// finds the component.
TEST(TableDataManagerSceneTest, InstanceIsTheScenesManager) {
  host::testing::Driver driver;
  TableDataManager* placed = host::GameObject::Create("Tables")->AddComponent<TableDataManager>();
  EXPECT_EQ(TableDataManager::Instance(), placed);
  placed->SetCurrentLanguage(Language::JA);
  EXPECT_EQ(TableDataManager::Instance()->CurrentLanguage(), Language::JA);
}

// The shipped tables, as the build packs them.
TEST(PackedTablesTest, EveryTableLoadsAndEveryNamedTextExistsInEveryLanguage) {
  // The settings come first, since they hold the password that opens the tables.
  ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  LogCapture log;
  const fs::path previous = host::Resources::Root();
  host::Resources::SetRoot(BRILLORA_RES_DIR);

  TableDataManager tables;
  tables.Load_LocalizingTable();
  tables.Load_GoldBox();
  tables.Load_Shop();
  tables.Load_DailyReward();
  tables.Load_BuyGold();
  tables.Load_Achivement();
  tables.Load_FreeCoinReward();
  tables.Load_FreeBoxReward();
  // Put back before the first check that can leave the test, so that a failure does not leave
  // later tests on this root.
  host::Resources::SetRoot(previous);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  // An empty text table loads without a log line, so the sizes are checked as well.
  for (std::size_t n : {tables.m_LocalizingData.size(), tables.m_GoldBoxStage.size(), tables.m_ShopList.size(),
                        tables.m_DailyReward.size(), tables.m_buyprice.size(), tables.m_achivement.size(),
                        tables.m_FreeRewardlist.size(), tables.m_FreeBoxlist.size()})
    EXPECT_GT(n, 0u);

  std::ifstream list(BRILLORA_SOURCE_DIR "/tests/frame/data/text_ids.txt");
  ASSERT_TRUE(list);
  // A set, so an id listed twice is checked once.
  std::set<int> ids;
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    ids.insert(std::stoi(line));
  }
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    // Takes the first row with this index, as the game's own lookup does.
    const auto row = std::find_if(tables.m_LocalizingData.begin(), tables.m_LocalizingData.end(),
                                  [id](const LocalizingT& r) { return r.index == id; });
    ASSERT_NE(row, tables.m_LocalizingData.end()) << "text " << id << " is missing";
    // The nine columns that a language can select; hi, ar and pl are left out, so their texts may
    // be empty.
    const std::pair<const char*, const std::string*> columns[] = {
        {"kor", &row->kor}, {"eng", &row->eng}, {"ja", &row->ja}, {"zh_TW", &row->zh_TW}, {"zh_CN", &row->zh_CN},
        {"ru", &row->ru},   {"de", &row->de},   {"fr", &row->fr}, {"es", &row->es}};
    for (const auto& [name, text] : columns) {
      EXPECT_FALSE(text->empty()) << "text " << id << " in " << name;
      // The stage label fills in the stage number; without its placeholder the number would not show.
      if (id == 362) {
        EXPECT_NE(text->find("{0}"), std::string::npos) << "text 362 in " << name;
      }
    }
  }
  // Line ends are '\n' only: a '\r' would show at the end of every Spanish text.
  for (const LocalizingT& row : tables.m_LocalizingData) {
    EXPECT_EQ(row.es.find('\r'), std::string::npos) << "text " << row.index;
  }
}

}  // namespace
