#include "frame/TableDataManager.h"

#include <array>
#include <charconv>
#include <functional>
#include <type_traits>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "frame/ZipManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A 32-bit decimal number; blanks around it (a '\r' left by a CRLF line end) and a leading sign are
// accepted, anything else is not.
bool ParseInt(std::string_view text, int& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

// Fills one row from its fields by position; false when a field is missing or not a number.
template <class Row>
bool ParseRow(const std::vector<std::string_view>& fields, Row& row) {
  constexpr auto columns = Row::Columns();
  if (fields.size() < std::tuple_size_v<decltype(columns)>) return false;
  std::size_t i = 0;
  bool ok = true;
  std::apply(
      [&](auto... member) {
        ((ok = ok && [&] {
           auto& field = row.*member;
           const std::string_view text = fields[i++];
           if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int>) {
             return ParseInt(text, field);
           } else {
             field.assign(text);
             return true;
           }
         }()),
         ...);
      },
      columns);
  return ok;
}

// The one loading algorithm of every table. `error` gives the log line of a failed line.
template <class Row>
void LoadTable(const TableDataManager& manager, std::string_view path, std::vector<Row>& list,
               const std::function<std::string(std::size_t line)>& error) {
  const auto text = manager.LoadFromResourceZip(path);
  if (!text) {
    Util::Debug::LogError("Load_LocalizingTable null");
    return;
  }
  const std::vector<std::string_view> lines = Split(*text, '\n');
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].empty()) return;
    Row row;
    if (!ParseRow(Split(lines[n], '|'), row)) {
      Util::Debug::LogError(error(n));
      return;
    }
    list.push_back(std::move(row));
  }
}

std::function<std::string(std::size_t)> Fixed(std::string message) {
  return [message = std::move(message)](std::size_t) { return message; };
}

constexpr std::array<std::string_view, 9> kLanguageCodes = {"ko", "en", "ja", "zh_TW", "zh_CN", "ru", "de", "fr", "es"};

}  // namespace

std::optional<std::string> TableDataManager::LoadFromResourceZip(std::string_view path) const {
  const auto bytes = host::Resources::LoadBytes(path);
  if (!bytes) return std::nullopt;
  // Without the frame object the password comes straight from its setting.
  const std::string password =
      GameManager::Instance ? GameManager::Instance->m_zipCode : host::Settings::Get("table_zip_password");
  std::string error;
  auto text = ZipManager::UnZipText(*bytes, password, &error);
  if (!text) Util::Debug::LogError(std::string(path) + ": " + error);
  return text;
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
    if (kLanguageCodes[i] == code) m_currentLanguage = static_cast<Language>(i);
  }
  SecurityPlayerPrefs::SetInt("CurrenLanguage", static_cast<int>(m_currentLanguage));
}

std::string TableDataManager::GetLocalizeText(int nIndex) const {
  for (const LocalizingT& row : m_LocalizingData) {
    if (row.index != nIndex) continue;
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
    return row.eng;
  }
  Util::Debug::LogError(std::to_string(nIndex) + " : Localizing Data NULL");
  return "NULL Data";
}
