// The tutorial overlay on the real match controller: buttons by page, a swap page, the booster
// unlock, hole placement and the authored pages.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "board/flow/BaseStep.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "frame/DataManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Stage.h"
#include "frame/TableDataManager.h"
#include "frame/TutorialBook.h"
#include "host/core/GameObject.h"
#include "host/io/Files.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/view/InFront.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "tests/fixtures/BoardPicture.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialTemplate.h"
#include "ui/tutorial/UIMask.h"

namespace {

// Row 4 reads R B R from column 3 and (4, 5) holds R: swapping (4, 4) with (4, 5) makes R R R.
// Swapping (5, 3) with (6, 3) makes Y Y Y: a match the page does not show.
constexpr const char* kSwapBoard =
    "_ _ _ _ _ _ _ _ _ "
    "_ _ _ _ _ _ _ _ _ "
    "_ _ _ _ _ _ _ _ _ "
    "_ _ _ Y Y P Y _ _ "
    "_ _ _ R B R G _ _ "
    "_ _ _ G R G B _ _ "
    "_ _ _ _ _ _ _ _ _ "
    "_ _ _ _ _ _ _ _ _ "
    "_ _ _ _ _ _ _ _ _ ";

TutorialInfo Page(int stage, int page) {
  TutorialInfo info;
  info.m_Stage = stage;
  info.m_Page = page;
  info.m_TextTableIndex = 500 + page;
  return info;
}

BoardInfo Hole(int x, int y, bool touch) {
  BoardInfo b;
  b.touch = touch;
  b.coordinate = {static_cast<float>(x), static_cast<float>(y)};
  return b;
}

TutorialInfo SwapPage(int stage, int page) {
  TutorialInfo info = Page(stage, page);
  info.List_MaskBoard = {Hole(4, 4, true), Hole(4, 5, true)};
  return info;
}

struct TutorialScene {
  explicit TutorialScene(TutorialBook book, const char* picture = kSwapBoard) : board(picture) {
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    ui = host::GameObject::Create("ui");
    tm = TutorialTemplate::Build(ui, book);
    board.match->m_StepType = StepType::Wait;
    board.match->m_MatchState = MatchState::Playing;
    board.match->m_StageIndex = 1;
    // Moves left, so a settled board waits for the next move.
    board.match->m_CSD.limit_Move = 20;
    for (auto& [type, step] : board.match->m_DicStep) step->MissionMgr = board.mission;
    // A goal left, so the stage is not cleared.
    MissionInfo goal;
    goal.kind = MissionKind::Donut;
    goal.count = 9;
    board.mission->List_MsInfo_PC = {goal};
    board.mission->m_stage = &board.match->m_CSD;
    board.driver.Step();
  }
  ~TutorialScene() { host::Object::DestroyImmediate(ui); }

  std::string NextText() const { return tm->Btn_NextLabel->text(); }
  host::Vector3 At(host::GameObject* go) const { return go->transform().localPosition(); }
  // Runs frames until the page end is over (or the limit).
  void RunPageEnd(int frames = 120) {
    for (int i = 0; i < frames && tm->PageEnding(); ++i) board.driver.Step();
  }

  BoardPicture board;
  host::GameObject* ui = nullptr;
  TutorialManager* tm = nullptr;
};

void ExpectAt(host::Vector3 got, float x, float y) {
  EXPECT_NEAR(got.x, x, 1e-3f);
  EXPECT_NEAR(got.y, y, 1e-3f);
}

TEST(TutorialTest, ButtonsFollowThePageCountAndTheFinger) {
  struct Case {
    const char* name;
    std::vector<TutorialInfo> pages;
    bool next;
    const char* label;
    float nextX;
    bool skip;
    float skipX;
  };
  const Case cases[] = {
      {"one page", {Page(1, 0)}, true, "DONE", 0, false, 0},
      {"first of two without a finger", {Page(1, 0), Page(1, 1)}, true, "NEXT", 110, true, -130},
      {"first of two with a finger", {SwapPage(1, 0), Page(1, 1)}, false, "", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialBook book;
    book.List_TutoInfo = c.pages;
    TutorialScene s(book);
    ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
    EXPECT_TRUE(s.tm->Root->activeSelf());
    EXPECT_EQ(s.tm->Btn_Next->activeSelf(), c.next);
    if (c.next) {
      EXPECT_EQ(s.NextText(), c.label);
      ExpectAt(s.At(s.tm->Btn_Next), c.nextX, -90);
    }
    EXPECT_EQ(s.tm->Btn_Skip->activeSelf(), c.skip);
    if (c.skip) ExpectAt(s.At(s.tm->Btn_Skip), c.skipX, -90);
  }
}

TEST(TutorialTest, NextThenDoneEndsOnlyOnceTheBoardRests) {
  TutorialBook book;
  book.List_TutoInfo = {Page(1, 0), Page(1, 1), Page(2, 0)};
  TutorialScene s(book);
  ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
  EXPECT_EQ(s.tm->List_CurrentInfo.size(), 2u);  // stage 2's page is not in it

  // Next pressed twice in one frame and again a frame later moves on one page.
  s.tm->OnClick_Next();
  s.tm->OnClick_Next();
  s.board.driver.Step();
  BoardHooks::TutorialNext();  // a tapped piece
  s.board.match->m_StepType = StepType::Matching;
  s.RunPageEnd(30);
  EXPECT_FALSE(s.tm->Root->activeSelf());  // cleared, waiting for the board
  EXPECT_TRUE(s.tm->isTutorial);
  for (int i = 0; i < 10; ++i) s.board.driver.Step();
  EXPECT_FALSE(s.tm->Root->activeSelf());
  s.board.match->m_StepType = StepType::Wait;
  s.RunPageEnd();
  ASSERT_TRUE(s.tm->Page());
  EXPECT_EQ(s.tm->Page()->m_Page, 1);
  EXPECT_EQ(s.NextText(), "DONE");

  s.tm->OnClick_Next();
  s.RunPageEnd();
  EXPECT_FALSE(s.tm->isTutorial);
  EXPECT_FALSE(s.tm->Root->activeSelf());
  EXPECT_FALSE(MatchHooks::IsTutorial());
}

TEST(TutorialTest, TheShownSwapMovesOnWhenTheBoardSettles) {
  TutorialBook book;
  book.List_TutoInfo = {SwapPage(1, 0), Page(1, 1)};
  TutorialScene s(book);
  ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
  EXPECT_EQ(s.tm->TouchedCount, 2);
  EXPECT_EQ(s.tm->FingerPoints().size(), 2u);
  EXPECT_EQ(s.tm->List_Mask.size(), 2u);
  // The two pieces are brought in front of the overlay.
  const float front = s.tm->Root->transform().position().z - 1;
  EXPECT_FLOAT_EQ(s.board.PieceAt(4, 4)->gameObject()->transform().position().z, front);

  s.board.match->Switching(s.board.PieceAt(4, 4), s.board.PieceAt(4, 5));
  for (int i = 0; i < 20 && s.tm->TouchedCount != 0; ++i) s.board.driver.Step();
  EXPECT_EQ(s.tm->TouchedCount, 0);
  EXPECT_TRUE(s.tm->isTutorial);
  for (int i = 0; i < 600 && s.tm->Page() && s.tm->Page()->m_Page == 0; ++i) s.board.driver.Step();
  ASSERT_TRUE(s.tm->Page());
  EXPECT_EQ(s.tm->Page()->m_Page, 1);
  EXPECT_TRUE(s.tm->List_Mask.empty());
  EXPECT_NE(s.board.PieceAt(3, 4)->gameObject()->transform().position().z, front);
}

TEST(TutorialTest, AnyOtherSwapOrTheClearStepOrLeavingEndsIt) {
  TutorialBook book;
  book.List_TutoInfo = {SwapPage(1, 0), Page(1, 1)};
  {
    SCOPED_TRACE("another swap");
    TutorialScene s(book);
    ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
    s.board.match->Switching(s.board.PieceAt(5, 3), s.board.PieceAt(6, 3));
    for (int i = 0; i < 120 && s.tm->isTutorial; ++i) s.board.driver.Step();
    EXPECT_FALSE(s.tm->isTutorial);
    EXPECT_FALSE(s.tm->Root->activeSelf());
    // Nothing stays in front once the page is gone.
    EXPECT_NE(s.board.PieceAt(4, 4)->gameObject()->transform().position().z,
              s.tm->Root->transform().position().z - 1);
  }
  {
    SCOPED_TRACE("the clear step");
    TutorialScene s(book);
    ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
    s.tm->TouchedCount = 0;
    s.board.match->m_StepType = StepType::Clear;
    s.tm->OnClick_Next();
    s.RunPageEnd();
    EXPECT_FALSE(s.tm->isTutorial);
  }
  {
    SCOPED_TRACE("leaving mid-page");
    TutorialScene s(book);
    ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
    s.tm->OnClick_Next();
    MatchHooks::TutorialEnd();
    for (int i = 0; i < 60; ++i) s.board.driver.Step();
    EXPECT_FALSE(s.tm->isTutorial);
    EXPECT_FALSE(s.tm->Root->activeSelf());
  }
  {
    SCOPED_TRACE("the background without Next skips");
    TutorialScene s(book);
    ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
    s.tm->OnClickBg();
    EXPECT_FALSE(s.tm->isTutorial);
  }
}

TEST(TutorialTest, TheUnlockStageUncoversItsBoosterEvenWithoutPages) {
  TutorialBook book;
  book.TutorialItemUnlockStage = {6, 9, 12};
  TutorialScene s(book);
  SecurityPlayerPrefs::SetBool("ItemCovers1", true);
  EXPECT_FALSE(MatchHooks::TutorialStart(9, 0, 10));
  EXPECT_FALSE(SecurityPlayerPrefs::GetBool("ItemCovers1", true));
  std::vector<int> uncovered;
  TutorialManager::TutorialCashItemInit = [&](int k) { uncovered.push_back(k); };
  MatchHooks::TutorialStart(12, 0, 10);
  TutorialManager::TutorialCashItemInit = {};
  EXPECT_EQ(uncovered, std::vector<int>{2});
}

TEST(TutorialTest, ABoosterPageKeepsSkipAndThePickMovesItOn) {
  TutorialBook book;
  TutorialInfo booster = Page(1, 0);
  booster.isCashItem = true;
  booster.CollidrerX = -200;
  TargetInfo target;
  target.touch = true;
  target.arrow = true;
  booster.List_MaskTarget = {target};
  book.List_TutoInfo = {booster, Page(1, 1)};
  TutorialScene s(book);
  host::GameObject* button = host::GameObject::Create("C_Item1", &s.ui->transform());
  TutorialManager::List_Tutorial_Target = [button] { return std::vector<TutorialTarget>{{1, 0, 0, button}}; };
  UI_ThreeMatch* display = host::GameObject::Create("display")->AddComponent<UI_ThreeMatch>();
  UI_ThreeMatch::SetBoosterCount(0, 2);
  ASSERT_TRUE(MatchHooks::TutorialStart(1, 0, 10));
  TutorialManager::List_Tutorial_Target = {};
  EXPECT_TRUE(s.tm->Btn_Skip->activeSelf());
  EXPECT_FALSE(s.tm->Btn_Next->activeSelf());
  EXPECT_EQ(s.tm->TouchedCount, 0);
  EXPECT_EQ(s.tm->List_Mask.size(), 1u);
  EXPECT_FALSE(s.tm->BGCollider->enabled());
  EXPECT_TRUE(s.tm->BGCollider2->activeSelf());
  EXPECT_FLOAT_EQ(s.At(s.tm->BGCollider2).x, -200);
  EXPECT_TRUE(s.tm->Arrow->activeSelf());
  EXPECT_NE(button->GetComponent<host::InFront>(), nullptr) << "the booster is lifted over the dim";

  display->CashItemSelect(UI_ThreeMatch::CashItem::Hammer);
  s.RunPageEnd();
  ASSERT_TRUE(s.tm->Page());
  EXPECT_EQ(s.tm->Page()->m_Page, 1);
  EXPECT_EQ(button->GetComponent<host::InFront>(), nullptr) << "put back with its page";
  host::Object::DestroyImmediate(display->gameObject());
}

TEST(TutorialTest, HolesSitOverTheirCellsAndCharacterFollowsParity) {
  struct Case {
    int x, y;
    float ax, ay, sx, sy;
    float lx, ly, w, h;
  };
  // Field at the origin here: column x → x·70.3 − 35.15 + addPos.x; row y → −y·70.3 − 35.15 − addPos.y.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, -35.15f, -35.15f, 70.3f, 70.3f},
      {4, 4, 0, 0, 0, 0, 246.05f, -316.35f, 70.3f, 70.3f},
      {3, 4, 10, 5, 140.6f, 0, 185.75f, -321.35f, 210.9f, 70.3f},
  };
  for (const Case& c : cases) {
    TutorialBook book;
    TutorialInfo page = Page(2, 0);
    BoardInfo b = Hole(c.x, c.y, false);
    b.addPos = {c.ax, c.ay};
    b.addSize = {c.sx, c.sy};
    page.List_MaskBoard = {b};
    book.List_TutoInfo = {page};
    TutorialScene s(book);
    s.board.match->m_gameField->transform().SetPosition({0, 0, 0});
    s.board.match->m_StageIndex = 2;
    ASSERT_TRUE(MatchHooks::TutorialStart(2, 0, 0));
    ASSERT_EQ(s.tm->List_Mask.size(), 1u);
    ExpectAt(s.At(s.tm->List_Mask[0]), c.lx, c.ly);
    auto* cut = s.tm->List_Mask[0]->GetComponent<host::UICutout>();
    ASSERT_TRUE(cut);
    EXPECT_NEAR(cut->size().x, c.w, 1e-3f);
    EXPECT_NEAR(cut->size().y, c.h, 1e-3f);
    auto* box = s.tm->List_Mask[0]->GetComponent<host::UIBoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->offset().x, c.w / 2, 1e-3f);
    EXPECT_NEAR(box->size().y, c.h, 1e-3f);
    EXPECT_EQ(s.tm->Character->spriteName(), "character");
    EXPECT_EQ(s.tm->Character->height(), 320);
  }
  TutorialBook book;
  book.List_TutoInfo = {Page(3, 0)};
  book.List_TutoInfo[0].List_Seed = {ColorType::RED, ColorType::BLUE};
  TutorialScene s(book);
  s.board.match->m_StageIndex = 3;
  ASSERT_TRUE(MatchHooks::TutorialStart(3, 0, 0));
  EXPECT_EQ(s.tm->Character->spriteName(), "character_01");
  EXPECT_EQ(s.tm->Character->height(), 338);
  EXPECT_TRUE(Board::IsTutorialSeed);
  EXPECT_EQ(Board::ListSeed, (std::vector<ColorType>{ColorType::RED, ColorType::BLUE}));
}

TEST(TutorialTest, UIMaskDefaultsAndCollider) {
  host::GameObject* go = host::GameObject::Create("mask");
  auto* m = go->AddComponent<UIMask>();
  EXPECT_EQ(m->size.x, 1);
  EXPECT_EQ(m->size.y, 1);
  ASSERT_TRUE(go->GetComponent<host::UIBoxCollider>());
  host::Object::DestroyImmediate(go);
}

// The authored pages: each stage and text exists in every language, and each swap page's two cells
// are neighbours whose swap makes a line on the stage as laid out.
TEST(TutorialTest, AuthoredPagesAreSound) {
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  TutorialBook book = TutorialBook::Load();
  ASSERT_FALSE(book.List_TutoInfo.empty());
  EXPECT_EQ(book.List_TutoInfo[0].m_Stage, 1);
  EXPECT_EQ(book.List_TutoInfo[0].m_Page, 0);
  EXPECT_EQ(book.TutorialItemUnlockStage.size(), 3u);
  TableDataManager* tables = TableDataManager::Instance();
  ASSERT_TRUE(tables);
  tables->Load_LocalizingTable();
  for (const TutorialInfo& page : book.List_TutoInfo) {
    SCOPED_TRACE("stage " + std::to_string(page.m_Stage) + " page " + std::to_string(page.m_Page));
    EXPECT_TRUE(host::Resources::LoadBytes("Data/Stage/" + std::to_string(page.m_Stage)));
    for (int lang = 0; lang <= static_cast<int>(TableDataManager::Language::ES); ++lang) {
      tables->SetCurrentLanguage(static_cast<TableDataManager::Language>(lang));
      EXPECT_FALSE(tables->GetLocalizeText(page.m_TextTableIndex).empty()) << "language " << lang;
    }
    std::vector<const BoardInfo*> touched;
    for (const BoardInfo& b : page.List_MaskBoard)
      if (b.touch) touched.push_back(&b);
    if (touched.size() == 2) {
      const float dx = std::fabs(touched[0]->coordinate[0] - touched[1]->coordinate[0]);
      const float dy = std::fabs(touched[0]->coordinate[1] - touched[1]->coordinate[1]);
      EXPECT_EQ(dx + dy, 1.f);
      // The swap makes a line of three on the authored colours (random cells never count).
      const auto read = host::files::ReadFile(
          std::string(BRILLORA_SOURCE_DIR) + "/Assets/Data/Stage/A/" + std::to_string(page.m_Stage) + ".txt", 1 << 20);
      std::optional<Stage> stage = DataManager::Deserialize<Stage>(read.bytes);
      ASSERT_TRUE(stage);
      auto colors = stage->colors;
      const int a = static_cast<int>(touched[0]->coordinate[0]) + 9 * static_cast<int>(touched[0]->coordinate[1]);
      const int b = static_cast<int>(touched[1]->coordinate[0]) + 9 * static_cast<int>(touched[1]->coordinate[1]);
      std::swap(colors[a], colors[b]);
      auto fixed = [&](int x, int y) {
        return x >= 0 && x < 9 && y >= 0 && y < 9 ? colors[x + 9 * y] : ColorType::None;
      };
      auto line = [&](int cell) {
        const int x = cell % 9, y = cell / 9;
        const ColorType c = colors[cell];
        if (c == ColorType::None || c == ColorType::Rnd) return false;
        for (int d = -2; d <= 0; ++d) {
          bool row = true, col = true;
          for (int k = 0; k < 3; ++k) {
            row = row && fixed(x + d + k, y) == c;
            col = col && fixed(x, y + d + k) == c;
          }
          if (row || col) return true;
        }
        return false;
      };
      EXPECT_TRUE(line(a) || line(b));
    }
  }
}

}  // namespace

namespace {

// A refused page file names what is wrong; the game then shows no pages.
TEST(TutorialTest, RefusedPageFilesSayWhy) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"{", "JSON"},
      {R"({"List_TutoInfo":[{"m_Stage":0}]})", "m_Stage"},
      {R"({"List_TutoInfo":[{"m_Stage":1,"m_Page":11}]})", "m_Page"},
      {R"({"List_TutoInfo":[{"m_Stage":1},{"m_Stage":1}]})", "twice"},
      {R"({"List_TutoInfo":[{"m_Stage":1,"List_Seed":["Rnd"]}]})", "List_Seed"},
      {R"({"List_TutoInfo":[{"m_Stage":1,"List_MaskBoard":[{"coordinate":[9,0]}]}]})", "coordinate"},
      {R"({"List_TutoInfo":[{"m_Stage":1,"List_MaskTarget":[{"bound":[0,10]}]}]})", "bound"},
      {R"({"TutorialItemUnlockStage":[0]})", "TutorialItemUnlockStage"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TutorialBook::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  EXPECT_TRUE(TutorialBook::Parse(R"({"List_TutoInfo":[{"m_Stage":1,"m_Page":10}]})", &error)) << error;
}

}  // namespace
