// The rainbow's colour change: which pieces it picks, when it changes and bursts them, the order
// drawn from the seed, and picks that a burst or a new piece took over while it waited.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "tests/effects/AbilityScene.h"

namespace {

// Cells as "x,y" names, in order.
std::string Names(const std::vector<Board*>& cells) {
  std::string out;
  for (const Board* b : cells) out += (out.empty() ? "" : " ") + std::to_string(b->X) + "," + std::to_string(b->Y);
  return out;
}

constexpr const char* kHoles = "_  _  _  _  _  _  _  _  _ ";

std::string Board9(std::string firstRow) {
  std::string out = std::move(firstRow);
  for (int i = 0; i < 8; ++i) out += kHoles;
  return out;
}

struct ChangeScene : AbilityScene {
  explicit ChangeScene(const std::string& row0) : AbilityScene(Board9(row0), false) {
    Item::Swap_A = board.PieceAt(0, 0);
    Item::Swap_B = board.PieceAt(1, 0);
  }

  // Runs the change with `type` and logs, per frame from the start, the cells whose piece changed
  // kind and the cells whose piece went from view (burst).
  void Run(ItemType type, int frames, const std::function<void(int)>& each = {}) {
    std::map<Board*, unsigned> was;
    for (Board* b : board.match->m_ListBoard)
      if (b->m_item) was[b] = b->m_item->m_Serial;
    start = host::Time::frameCount();
    switch (type) {
      case ItemType::Butterfly: ability->Ability_RainbowButterfly(board.At(0, 0)); break;
      case ItemType::Line_C: ability->Ability_RainbowCross(board.At(0, 0)); break;
      case ItemType::Bomb: ability->Ability_RainbowBomb(board.At(0, 0)); break;
      default: ability->Ability_RainbowLine(board.At(0, 0)); break;
    }
    holdsAtStart = board.match->SpecialEffect;
    std::map<unsigned, bool> gone;
    for (int f = 1; f <= frames; ++f) {
      board.driver.Step();
      if (each) each(f);
      for (Board* b : board.match->m_ListBoard) {
        Item* it = b->m_item;
        if (!it) continue;
        if (was[b] != it->m_Serial) {
          changed.push_back({f, b});
          was[b] = it->m_Serial;
        }
        if (!gone[it->m_Serial] && it->m_SpriteRender && !it->m_SpriteRender->gameObject()->activeSelf()) {
          gone[it->m_Serial] = true;
          burst.push_back({f, b});
        }
      }
      if (!board.match->SpecialEffect && releasedAt < 0) releasedAt = f;
    }
  }

  static std::string Timeline(const std::vector<std::pair<int, Board*>>& log) {
    std::string out;
    for (const auto& [f, b] : log)
      out += (out.empty() ? "" : " ") + std::to_string(f) + ":" + std::to_string(b->X) + "," + std::to_string(b->Y);
    return out;
  }

  int start = 0;
  bool holdsAtStart = false;
  int releasedAt = -1;
  std::vector<std::pair<int, Board*>> changed;
  std::vector<std::pair<int, Board*>> burst;
};

TEST(ColourChangeTest, PicksPlainPiecesAndThoseOfItsKindInThePartnersColour) {
  // 8,0 is bursting; 0,1 is a red ZerevOzu and 1,1 a red butterfly.
  ChangeScene s("@  Rx R  Ry R* R+ B  Rx R ");
  s.board.At(8, 0)->IsItemBrusting = true;
  s.board.At(0, 1)->GenItem(ItemType::ZerevOzu, ColorType::RED, false, false);
  s.board.At(1, 1)->GenItem(ItemType::Butterfly, ColorType::RED, false, false);
  const struct {
    ItemType type;
    const char* cells;
  } cases[] = {
      {ItemType::Line_X, "2,0 3,0 7,0"},  // a column line counts as a row line
      {ItemType::Line_C, "2,0 5,0"},
      {ItemType::Bomb, "2,0 4,0"},
      {ItemType::Butterfly, "2,0 1,1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(s.ability->ChangeItemTargets(s.board.At(1, 0), c.type)), c.cells)
        << host::EnumToName(c.type);
}

TEST(ColourChangeTest, ChangesOneEvery0_15sThenBurstsThePartnerFirst0_05sApart) {
  ChangeScene s("@  Rx R  R  Ry B  _  _  _ ");
  s.Run(ItemType::Line_X, 95);
  EXPECT_TRUE(s.holdsAtStart);
  // Changes at 0.35, 0.5 and 0.65 s; the bursts 0.7 s after the last change, partner first.
  ASSERT_EQ(s.changed.size(), 3u) << ChangeScene::Timeline(s.changed);
  EXPECT_EQ(s.changed[0].first, 21);
  EXPECT_EQ(s.changed[1].first, 30);
  EXPECT_EQ(s.changed[2].first, 39);
  for (const auto& [f, b] : s.changed) {
    const ItemType t = b->m_item ? b->m_item->m_ItemType : ItemType::None;
    EXPECT_TRUE(t == ItemType::Line_X || t == ItemType::Line_Y) << b->X;
  }
  ASSERT_EQ(s.burst.size(), 4u) << ChangeScene::Timeline(s.burst);
  EXPECT_EQ(s.burst[0].second, s.board.At(1, 0));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.burst[i].first, 81 + 3 * i) << i;
  for (int i = 1; i < 4; ++i) EXPECT_EQ(s.burst[i].second, s.changed[i - 1].second) << i;
  EXPECT_EQ(s.releasedAt, 81);
}

TEST(ColourChangeTest, WithNoOtherPieceOfTheColourOnlyThePartnerBursts) {
  ChangeScene s("@  R* B  G  _  _  _  _  _ ");
  s.rec.Restart();
  s.Run(ItemType::Bomb, 60);
  EXPECT_TRUE(s.changed.empty()) << ChangeScene::Timeline(s.changed);
  EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), std::vector<int>{Cell(1, 0)});
  EXPECT_EQ(s.rec.Frames(BurstRecorder::Brust), std::vector<int>{54});  // 0.2 s, then 0.7 s
  EXPECT_EQ(s.releasedAt, 54);
}

TEST(ColourChangeTest, TheOrderComesFromTheSeed) {
  auto order = [](std::uint32_t seed) {
    ChangeScene s("@  R* R  R  R  R  R  _  _ ");
    s.board.driver.SeedRandom(seed);
    s.Run(ItemType::Bomb, 100);
    return ChangeScene::Timeline(s.changed);
  };
  const std::string first = order(5);
  EXPECT_EQ(order(5), first);
  std::set<std::string> orders{first};
  for (std::uint32_t seed : {6u, 7u, 8u, 9u}) orders.insert(order(seed));
  EXPECT_GT(orders.size(), 2u);
}

TEST(ColourChangeTest, APickTakenOverWhileItWaitedIsLeftAlone) {
  // 2,0 starts bursting (2 s late) before it is reached; 3,0 is replaced by a new piece.
  ChangeScene s("@  Rx R  R  R  _  _  _  _ ");
  Item* bursting = s.board.PieceAt(2, 0);
  s.Run(ItemType::Line_X, 95, [&s](int f) {
    if (f != 13) return;
    s.board.At(2, 0)->Brust(false, 2.f, true, false);
    s.board.At(3, 0)->GenItem(ItemType::Normal, ColorType::RED, false, false);
  });
  EXPECT_EQ(s.board.PieceAt(2, 0), bursting);
  EXPECT_EQ(bursting->m_ItemType, ItemType::Normal);
  EXPECT_EQ(s.board.PieceAt(3, 0)->m_ItemType, ItemType::Normal);
  // Only 4,0 changed (at 0.65 s, its turn in the order) and it bursts after the partner.
  ASSERT_EQ(s.burst.size(), 2u) << ChangeScene::Timeline(s.burst);
  EXPECT_EQ(s.burst[0].second, s.board.At(1, 0));
  EXPECT_EQ(s.burst[1].second, s.board.At(4, 0));
  EXPECT_EQ(s.burst[1].first, s.burst[0].first + 3);
}

}  // namespace
