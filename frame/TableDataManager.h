#pragma once
// TableDataManager: the rows of the eight resource tables and the texts of the current language.
//
// Start-up chooses the language and calls the eight loaders once. A table is a packed resource
// ("Table/Text", ...) opened with GameManager::m_zipCode (the tables' password); its text is one row per '\n'-ended
// line, fields separated by '|', no header, and the first empty line ends it. Loading never clears a list (loading
// twice appends twice); a line that does not parse ends that table's load, keeping the rows before it. A missing text
// id reads as "NULL Data".
//
//   TableDataManager* tables = TableDataManager::Instance();   // the scene's one, found or made
//   tables->LocalTextSetting("de");
//   std::string title = tables->GetLocalizeText(2);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "frame/TableRows.h"

class TableDataManager : public Singleton<TableDataManager> {
 public:
  enum class Language : int { KO = 0, EN = 1, JA = 2, ZH_TW = 3, ZH_CN = 4, RU = 5, DE = 6, FR = 7, ES = 8 };

  std::vector<LocalizingT> m_LocalizingData;
  std::vector<GoldBoxStage> m_GoldBoxStage;
  std::vector<DailyReward> m_DailyReward;
  std::vector<ShopList> m_ShopList;
  std::vector<BuyPrice> m_buyprice;
  std::vector<GPGSAchivement> m_achivement;
  std::vector<FreeReward> m_FreeRewardlist;
  std::vector<FreeBox> m_FreeBoxlist;

  Language CurrentLanguage() const { return m_currentLanguage; }
  void SetCurrentLanguage(Language language) { m_currentLanguage = language; }

  // The unpacked text of a table resource (opened with the tables' password), or nothing when it is
  // missing or does not open.
  std::optional<std::string> LoadTextFromTableZip(std::string_view path) const;

  // No table comes near this size (the texts are about 40 KiB); larger sources are refused unread.
  static constexpr std::uint64_t kMaxTableBytes = 4u << 20;
  // Why `text` would not load whole as the table "Table/<name>" ("line 3: 2 fields, the table
  // needs 3"), or empty when every row would load.
  static std::string TableFault(std::string_view name, std::string_view text);

  void Load_LocalizingTable();
  void Load_GoldBox();
  void Load_Shop();
  void Load_DailyReward();
  void Load_BuyGold();
  void Load_Achivement();
  void Load_FreeCoinReward();
  void Load_FreeBoxReward();

  // Sets the language of a code ("ko", "en", "ja", "zh_TW", "zh_CN", "ru", "de", "fr", "es"); another
  // code keeps the current one. Either way stores the current language under "CurrenLanguage".
  void LocalTextSetting(std::string_view code);
  // The text of the id in the current language (the first row with that id), or "NULL Data".
  std::string GetLocalizeText(int nIndex) const;

 private:
  Language m_currentLanguage = Language::EN;
};
