/*
 * Turns the packed resource tables into typed rows and looks up the texts of the current language.
 * A loader gives its resource path and list to LoadTable, which unpacks the text through
 * LoadTextFromTableZip, splits it into lines and fields, and has ParseRow fill a row through the
 * member pointers of Row::Columns(). TableFault runs the same splitting and parsing without
 * storing rows, so it agrees with the loaders on what parses. GetLocalizeText finds nothing until
 * Load_LocalizingTable has run.
 */
#include "frame/TableDataManager.h"

#include <array>
#include <functional>
#include <type_traits>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "frame/ZipManager.h"
#include "host/io/Number.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A 32-bit decimal number; blanks around it (a '\r' left by a CRLF line end) and a leading sign are
// accepted, anything else is not.
bool ParseInt(std::string_view text, int& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The plus is taken off here, and the test after it keeps "+-5" from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  const auto value = host::ParseNumber<int>(text);
  // On failure `out` keeps its former value.
  if (value) out = *value;
  return value.has_value();
}

// Empty fields are kept: "a||b" gives three fields, "a\n" split at '\n' gives "a" and "", and an
// empty line gives one empty field. The fields are views into the caller's text, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

// Fills one row from its fields by position; false with the reason when a field is missing or not
// a number.
template <class Row>
bool ParseRow(const std::vector<std::string_view>& fields, Row& row, std::string& reason) {
  constexpr auto columns = Row::Columns();
  constexpr std::size_t count = std::tuple_size_v<decltype(columns)>;
  // Only too few fields is an error; fields past the last column are ignored.
  if (fields.size() < count) {
    reason = std::to_string(fields.size()) + " fields, the table needs " + std::to_string(count);
    return false;
  }
  std::size_t i = 0;
  bool ok = true;
  // The fold over the comma operator runs in column order, so fields[i] stays matched to its
  // member. Once `ok` is false the remaining columns are skipped, and `reason` tells of the first
  // bad field. `i` has already moved on by then, which makes the number 1-based: "7|x|50" as a
  // GoldBoxStage sets index to 7 and reports field 2.
  std::apply(
      [&](auto... member) {
        ((ok = ok &&
               [&] {
                 auto& field = row.*member;
                 const std::string_view text = fields[i++];
                 if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int>) {
                   if (ParseInt(text, field)) return true;
                   reason = "field " + std::to_string(i) + " is not a 32-bit whole number";
                   return false;
                 } else {
                   // Text keeps its blanks; only int columns are trimmed.
                   field.assign(text);
                   return true;
                 }
               }()),
         ...);
      },
      columns);
  return ok;
}

// Why the text would not load whole as a table of Row: "line N: <reason>", or empty.
template <class Row>
std::string Fault(std::string_view text) {
  const std::vector<std::string_view> lines = Split(text, '\n');
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // A text that ends in '\n' splits into a last empty line, which is no fault because only empty
    // lines follow it. A line holding just '\r' is not empty: it goes to ParseRow and fails for
    // its field count.
    if (lines[n].empty()) {
      // The loader stops at the first empty line; rows after it would be dropped without a word.
      for (std::size_t k = n + 1; k < lines.size(); ++k) {
        if (!lines[k].empty()) return "line " + std::to_string(k + 1) + ": follows an empty line, so it is never read";
      }
      return {};
    }
    Row row;
    std::string reason;
    if (!ParseRow(Split(lines[n], '|'), row, reason)) return "line " + std::to_string(n + 1) + ": " + reason;
  }
  return {};
}

// The one loading algorithm of every table. `error` gives the log line of a failed line.
template <class Row>
void LoadTable(const TableDataManager& manager, std::string_view path, std::vector<Row>& list,
               const std::function<std::string(std::size_t line)>& error) {
  // `text` owns the characters that `lines` and the fields point into, so it has to stay alive
  // until the loop is done.
  const auto text = manager.LoadTextFromTableZip(path);
  if (!text) {
    Util::Debug::LogError("Load_LocalizingTable null");
    return;
  }
  const std::vector<std::string_view> lines = Split(*text, '\n');
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].empty()) return;
    Row row;
    std::string reason;
    if (!ParseRow(Split(lines[n], '|'), row, reason)) {
      // The line passed on counts from 0, unlike the 1-based number that Fault reports.
      Util::Debug::LogError(error(n));
      return;
    }
    // Rows go straight into the caller's list, so those before a bad line stay there.
    list.push_back(std::move(row));
  }
}

// The returned function owns its copy of the message and ignores the line number.
std::function<std::string(std::size_t)> Fixed(std::string message) {
  return [message = std::move(message)](std::size_t) { return message; };
}

// The position of a code is its Language value, so this order must match the enum: "zh_TW" at 3 is
// Language::ZH_TW.
constexpr std::array<std::string_view, 9> kLanguageCodes = {"ko", "en", "ja", "zh_TW", "zh_CN", "ru", "de", "fr", "es"};

}  // namespace

std::optional<std::string> TableDataManager::LoadTextFromTableZip(std::string_view path) const {
  const auto bytes = host::Resources::LoadBytes(path);
  // A resource that cannot be loaded returns without a log line here, while one that does not
  // unpack logs its path and reason. LoadTable adds its own line in both cases.
  if (!bytes) return std::nullopt;
  // Without the frame object the password comes straight from its setting.
  const GameManager* frame = GameManager::Instance();
  const std::string password = frame ? frame->m_zipCode : host::Settings::Get(ZipManager::kTablePassword);
  std::string error;
  auto text = ZipManager::UnZipText(*bytes, password, error);
  if (!text) Util::Debug::LogError(std::string(path) + ": " + error);
  return text;
}

// Takes the name without the "Table/" prefix. An unknown name is itself a fault, so an empty
// result means both a known table and a text that loads whole.
std::string TableDataManager::TableFault(std::string_view name, std::string_view text) {
  if (name == "Text") return Fault<LocalizingT>(text);
  if (name == "2_goldbox") return Fault<GoldBoxStage>(text);
  if (name == "5_store") return Fault<ShopList>(text);
  if (name == "4_daily_reward") return Fault<DailyReward>(text);
  if (name == "8_buyprice") return Fault<BuyPrice>(text);
  if (name == "9_gpgs") return Fault<GPGSAchivement>(text);
  if (name == "11_freecoin") return Fault<FreeReward>(text);
  if (name == "13_freeBox") return Fault<FreeBox>(text);
  return "not one of the game's tables (Text, 2_goldbox, 5_store, 4_daily_reward, 8_buyprice, 9_gpgs, "
         "11_freecoin, 13_freeBox)";
}

void TableDataManager::Load_LocalizingTable() {
  LoadTable(*this, "Table/Text", m_LocalizingData,
            [](std::size_t line) { return "Error :" + std::to_string(line) + "  Load_LocalizingTable"; });
}

void TableDataManager::Load_GoldBox() { LoadTable(*this, "Table/2_goldbox", m_GoldBoxStage, Fixed("Load_GoldBox")); }

void TableDataManager::Load_Shop() { LoadTable(*this, "Table/5_store", m_ShopList, Fixed("Load_Shop")); }

void TableDataManager::Load_DailyReward() {
  LoadTable(*this, "Table/4_daily_reward", m_DailyReward, Fixed("Load_DailyReward"));
}

void TableDataManager::Load_BuyGold() { LoadTable(*this, "Table/8_buyprice", m_buyprice, Fixed("Load_BuyGold error")); }

void TableDataManager::Load_Achivement() {
  LoadTable(*this, "Table/9_gpgs", m_achivement, Fixed("Load_Achivement error"));
}

void TableDataManager::Load_FreeCoinReward() {
  LoadTable(*this, "Table/11_freecoin", m_FreeRewardlist, Fixed("Load_cp error"));
}

void TableDataManager::Load_FreeBoxReward() {
  LoadTable(*this, "Table/13_freeBox", m_FreeBoxlist, Fixed("Load_cp error"));
}

void TableDataManager::LocalTextSetting(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    // The codes are distinct, so at most one matches; with no match the language stays as it was.
    if (kLanguageCodes[i] == code) m_currentLanguage = static_cast<Language>(i);
  }
  // The number is stored, not the code: "de" is saved as 6. Reordering the enum would change what
  // saved values mean.
  SecurityPlayerPrefs::SetInt("CurrenLanguage", static_cast<int>(m_currentLanguage));
}

std::string TableDataManager::GetLocalizeText(int nIndex) const {
  for (const LocalizingT& row : m_LocalizingData) {
    if (row.index != nIndex) continue;
    // The hi, ar and pl columns are parsed with the row but have no Language value, so they are
    // not returned here.
    switch (m_currentLanguage) {
      case Language::KO: return row.kor;
      case Language::EN: return row.eng;
      case Language::JA: return row.ja;
      case Language::ZH_TW: return row.zh_TW;
      case Language::ZH_CN: return row.zh_CN;
      case Language::RU: return row.ru;
      case Language::DE: return row.de;
      case Language::FR: return row.fr;
      case Language::ES: return row.es;
    }
    // Reached only when m_currentLanguage holds a number outside the enum, as a cast passed to
    // SetCurrentLanguage could leave it.
    return row.eng;
  }
  Util::Debug::LogError(std::to_string(nIndex) + " : Localizing Data NULL");
  return "NULL Data";
}
