#pragma once
// TableDataManager: the rows of the eight resource tables and the texts of the current language.
//
// Start-up chooses the language and calls the eight loaders once. A table is a packed resource
// ("Table/Text", ...) opened with GameManager::m_zipCode; its text is one row per '\n'-ended line,
// fields separated by '|', no header, and the first empty line ends it. Loading never clears a list
// (loading twice appends twice); a line that does not parse ends that table's load, keeping the rows
// before it. A missing text id reads as "NULL Data".
//
//   TableDataManager* tables = TableDataManager::Instance();   // the scene's one, found or made
//   tables->LocalTextSetting("de");
//   std::string title = tables->GetLocalizeText(2);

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

  // The unpacked text of a table resource, or nothing when it is missing or does not open.
  std::optional<std::string> LoadFromResourceZip(std::string_view path) const;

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
