#pragma once
// TutorialBook: the tutorial pages as authored in content/tutorial/tutorial.json, keyed by stage
// and page, and the stage at which each booster is unlocked. The overlay (ui/tutorial) shows them;
// brillora-pack checks the file with the same reader.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/io/JsonFields.h"

#define TUTORIAL_ENUM_CHARACTER_POSITION(X) \
  X(None, 0)                                \
  X(Left, 1)                                \
  X(Right, 2)
HOST_NAMED_ENUM(TutorialCharacterPosition, std::int32_t, TUTORIAL_ENUM_CHARACTER_POSITION)
#undef TUTORIAL_ENUM_CHARACTER_POSITION

#define TUTORIAL_ENUM_UI_TYPE(X) \
  X(WorldMap, 0)                 \
  X(ThreeMatch, 1)               \
  X(Popup, 2)
HOST_NAMED_ENUM(UIType, std::int32_t, TUTORIAL_ENUM_UI_TYPE)
#undef TUTORIAL_ENUM_UI_TYPE

// A hole over a board cell: `coordinate` is (column, row); offsets and extra size in UI units.
struct BoardInfo {
  bool touch = false;
  std::array<float, 2> coordinate{0, 0};
  std::array<float, 2> addPos{0, 0};
  std::array<float, 2> addSize{0, 0};
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("touch", &BoardInfo::touch),
                      host::JsonMember("coordinate", &BoardInfo::coordinate),
                      host::JsonMember("addPos", &BoardInfo::addPos),
                      host::JsonMember("addSize", &BoardInfo::addSize)};
  }
  bool JsonCheck(std::string& error) const;
};

// A hole over a display element (an entry of the display's tutorial targets).
struct TargetInfo {
  bool touch = false;
  bool arrow = false;
  UIType type = UIType::ThreeMatch;
  int index = 0;
  std::array<float, 2> bound{100, 100};
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("touch", &TargetInfo::touch), host::JsonMember("arrow", &TargetInfo::arrow),
                      host::JsonMember("type", &TargetInfo::type), host::JsonMember("index", &TargetInfo::index),
                      host::JsonMember("bound", &TargetInfo::bound)};
  }
  bool JsonCheck(std::string& error) const;
};

// One page.
struct TutorialInfo {
  int m_Stage = 0;
  int m_Page = 0;
  std::vector<BoardInfo> List_MaskBoard;
  std::vector<TargetInfo> List_MaskTarget;
  TutorialCharacterPosition CharacterPosition = TutorialCharacterPosition::Right;
  float m_TalkBox_Hight = 0;
  bool m_ArrowBottom = false;
  bool m_BtnBottom = false;
  int m_TextTableIndex = 0;
  bool isCashItem = false;
  float CollidrerX = 0;
  std::vector<ColorType> List_Seed;
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("m_Stage", &TutorialInfo::m_Stage),
                      host::JsonMember("m_Page", &TutorialInfo::m_Page),
                      host::JsonMember("List_MaskBoard", &TutorialInfo::List_MaskBoard),
                      host::JsonMember("List_MaskTarget", &TutorialInfo::List_MaskTarget),
                      host::JsonMember("CharacterPosition", &TutorialInfo::CharacterPosition),
                      host::JsonMember("m_TalkBox_Hight", &TutorialInfo::m_TalkBox_Hight),
                      host::JsonMember("m_ArrowBottom", &TutorialInfo::m_ArrowBottom),
                      host::JsonMember("m_BtnBottom", &TutorialInfo::m_BtnBottom),
                      host::JsonMember("m_TextTableIndex", &TutorialInfo::m_TextTableIndex),
                      host::JsonMember("isCashItem", &TutorialInfo::isCashItem),
                      host::JsonMember("CollidrerX", &TutorialInfo::CollidrerX),
                      host::JsonMember("List_Seed", &TutorialInfo::List_Seed)};
  }
  bool JsonCheck(std::string& error) const;
};

struct TutorialBook {
  // Entry k: the stage at which booster k is unlocked.
  std::vector<int> TutorialItemUnlockStage;
  std::vector<TutorialInfo> List_TutoInfo;
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("TutorialItemUnlockStage", &TutorialBook::TutorialItemUnlockStage),
                      host::JsonMember("List_TutoInfo", &TutorialBook::List_TutoInfo)};
  }
  bool JsonCheck(std::string& error) const;

  // The resource file the game reads.
  static constexpr std::string_view kResource = "Tutorial/tutorial.json";
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Reads the text; none with the reason in `error`.
  static std::optional<TutorialBook> Parse(std::string_view text, std::string* error);
  // Reads the packed file; an unreadable or refused file logs one line and gives no pages.
  static TutorialBook Load();
};
