/*
 * Checks when the item manager lets a special kind spawn, and what a top cell or a creator then
 * makes. Each case writes its settings into the stage of a board of its own and then asks an
 * IsCreate rule, TopSpawnItem or CreatorSpawnItem. A yes from a rule is more than an answer: it
 * raises the kind's spawn counter and sets its Create flag, so the order of calls within a test
 * matters. The live counts are static members of the item classes and outlive a board, which is
 * why the table puts them back to zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/pieces/ChameleonItem.h"
#include "board/pieces/DonutItem.h"
#include "board/pieces/KeyItem.h"
#include "board/pieces/MysteryItem.h"
#include "board/pieces/SpiralItem.h"
#include "board/pieces/TimeBombItem.h"
#include "host/io/EnumTable.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// Builds 81 tokens of a dot and a space, so the token of cell i starts at character 2 * i.
std::string Empty() {
  std::string s;
  for (int i = 0; i < 81; ++i) s += ". ";
  return s;
}

// The spawn rule of one kind as a table: the settings, the live count, the manager's counters and
// where the spawn happens, and whether it spawns (a yes books the spawn).
TEST(SpawnRule, Table) {
  struct Case {
    const char* name;
    ItemType kind;
    // count is written straight into the kind's static live counter; the other four are stage
    // settings.
    int count, minExist, maxExist, stageInterval, stageSpawnCnt;
    // interval is held against stageInterval and spawnCnt against stageSpawnCnt. An interval of 1
    // under a stage interval of 2 gives a no.
    int interval, spawnCnt;  // the manager's counters before the test
    // line fills the kind's whole column line. istop goes only to the spiral, time bomb and key
    // rules, so for the other kinds its value changes nothing.
    bool line, istop, bonus, bottle, gravityRowOff;
    bool spawns;
  };
  // With 1 alive and a minimum of 3, a spiral spawns although 4 spawns are booked against a cap of
  // 1. At 3 alive the minimum is met and the cap counts: 1 booked of 1 is a no, 1 booked of 2 a
  // yes. Off the line with istop false, the spiral and the time bomb still spawn, but the donut
  // does not.
  const Case cases[] = {
      {"room left, interval reached", ItemType::Spiral, 0, 0, 2, 0, 1, 0, 0, true, true, false, false, false, true},
      {"max reached", ItemType::Spiral, 2, 0, 2, 0, 5, 0, 0, true, true, false, false, false, false},
      {"max 0 never spawns", ItemType::Spiral, 0, 0, 0, 0, 5, 5, 0, true, true, false, false, false, false},
      {"interval not reached", ItemType::Spiral, 0, 0, 2, 2, 1, 1, 0, true, true, false, false, false, false},
      {"below the minimum: no per-move cap", ItemType::Spiral, 1, 3, 5, 0, 1, 0, 4, true, true, false, false, false,
       true},
      {"at the minimum: per-move cap holds", ItemType::Spiral, 3, 3, 5, 0, 1, 0, 1, true, true, false, false, false,
       false},
      {"at the minimum: under the cap", ItemType::Spiral, 3, 3, 5, 0, 2, 0, 1, true, true, false, false, false, true},
      {"top spawn off the line", ItemType::Spiral, 0, 0, 2, 0, 1, 0, 0, false, true, false, false, false, false},
      {"creator ignores the line", ItemType::Spiral, 0, 0, 2, 0, 1, 0, 0, false, false, false, false, false, true},
      {"row line off with gravity", ItemType::Spiral, 0, 0, 2, 0, 1, 0, 0, true, true, false, false, true, false},
      {"donut off the line even from a creator", ItemType::Donut, 0, 0, 2, 0, 1, 0, 0, false, false, false, false,
       false, false},
      {"spiral during bonus time", ItemType::Spiral, 0, 0, 2, 0, 1, 0, 0, true, true, true, false, false, true},
      {"time bomb during bonus time", ItemType::TimeBomb, 0, 0, 2, 0, 1, 0, 0, true, true, true, false, false, false},
      {"time bomb from a creator off the line", ItemType::TimeBomb, 0, 0, 2, 0, 1, 0, 0, false, false, false, false,
       false, true},
      {"mystery", ItemType::Mystery, 0, 0, 2, 0, 1, 0, 0, true, true, false, false, false, true},
      {"chameleon during bonus time", ItemType::Chameleon, 0, 0, 2, 0, 1, 0, 0, true, true, true, false, false, false},
      {"key without a bottle cage", ItemType::Key, 0, 0, 2, 0, 1, 0, 0, true, true, false, false, false, false},
      {"key with a bottle cage", ItemType::Key, 0, 0, 2, 0, 1, 0, 0, true, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string picture = Empty();
    // Only the dot of cell 0 is replaced and the space after it stays, so the picture keeps its 81
    // tokens.
    if (c.bottle) picture.replace(0, 1, "kR");
    // The build is put off so that the stage settings written below are in place when the board is
    // made from them.
    BoardPicture board(BoardPicture::BuildLater, picture);
    Stage& s = board.stage();
    ItemManager& m = *board.items;
    // Gravity goes on only in the row that also clears a row line; the other rows run without it
    // and with all row lines true.
    s.isUseGravity = c.gravityRowOff;
    // Each kind has its own fields, so the first switch picks them once and the checks work
    // through these pointers. They point into the board's manager and at a static count, which
    // both outlast the iteration.
    int* counters[2] = {nullptr, nullptr};
    bool* created = nullptr;
    int* live = nullptr;
    // Writes the stage's values at once, but only keeps the addresses of the manager's counters,
    // the Create flag and the live count, because those are set after the build. counters[0] is
    // the interval, counters[1] the spawn count.
    auto set = [&](std::array<bool, 9>& line, std::array<bool, 9>& lineY, int& minE, int& maxE, int& iv, int& sc,
                   int& mi, int& ms, bool& mc, int& count) {
      line.fill(c.line);
      lineY.fill(true);
      // Row 4 is the row of the tested cell (4, 4), so clearing this one entry is enough to bar
      // it.
      if (c.gravityRowOff) lineY[4] = false;
      minE = c.minExist;
      maxE = c.maxExist;
      iv = c.stageInterval;
      sc = c.stageSpawnCnt;
      counters[0] = &mi;
      counters[1] = &ms;
      created = &mc;
      live = &count;
    };
    // The default branch stands for the key, here and in the second switch, so a new kind in the
    // table needs its own branch in both.
    switch (c.kind) {
      case ItemType::Spiral:
        set(s.SpiralSpawnLine, s.SpiralSpawnLineY, s.Spiral_MinExist, s.Spiral_MaxExist, s.Spiral_Interval,
            s.Spiral_SpawnCnt, m.Spiral_Interval, m.Spiral_SpawnCnt, m.Spiral_Create, SpiralItem::m_Count);
        break;
      case ItemType::Donut:
        set(s.DonutSpawnLine, s.DonutSpawnLineY, s.Donut_MinExist, s.Donut_MaxExist, s.Donut_Interval, s.Donut_SpawnCnt,
            m.Donut_Interval, m.Donut_SpawnCnt, m.Donut_Create, DonutItem::m_Count);
        break;
      case ItemType::TimeBomb:
        set(s.TimeBombSpawnLine, s.TimeBombSpawnLineY, s.TimeBomb_MinExist, s.TimeBomb_MaxExist, s.TimeBomb_Interval,
            s.TimeBomb_SpawnCnt, m.TimeBomb_Interval, m.TimeBomb_SpawnCnt, m.TimeBomb_Create, TimeBombItem::m_Count);
        break;
      case ItemType::Mystery:
        set(s.MysterySpawnLine, s.MysterySpawnLineY, s.Mystery_MinExist, s.Mystery_MaxExist, s.Mystery_Interval,
            s.Mystery_SpawnCnt, m.Mystery_Interval, m.Mystery_SpawnCnt, m.Mystery_Create, MysteryItem::m_Count);
        break;
      case ItemType::Chameleon:
        set(s.ChameleonSpawnLine, s.ChameleonSpawnLineY, s.Chameleon_MinExist, s.Chameleon_MaxExist,
            s.Chameleon_Interval, s.Chameleon_SpawnCnt, m.Chameleon_Interval, m.Chameleon_SpawnCnt, m.Chameleon_Create,
            ChameleonItem::m_Count);
        break;
      default:
        set(s.KeySpawnLine, s.KeySpawnLineY, s.Key_MinExist, s.Key_MaxExist, s.Key_Interval, s.Key_SpawnCnt,
            m.Key_Interval, m.Key_SpawnCnt, m.Key_Create, KeyItem::m_Count);
        break;
    }
    // The live count and the counters follow the build, so the rule sees exactly the row's numbers
    // whatever the build did to them.
    board.Build();
    *live = c.count;
    *counters[0] = c.interval;
    *counters[1] = c.spawnCnt;
    if (c.bonus) board.match->m_MatchState = MatchState::BonusTime;
    Board* cell = board.At(4, 4);
    bool got = false;
    switch (c.kind) {
      case ItemType::Spiral: got = m.IsCreateSpiral(cell, c.istop); break;
      case ItemType::Donut: got = m.IsCreateDonut(cell); break;
      case ItemType::TimeBomb: got = m.IsCreateTimeBomb(cell, c.istop); break;
      case ItemType::Mystery: got = m.IsCreateMystery(cell); break;
      case ItemType::Chameleon: got = m.IsCreateChameleon(cell); break;
      default: got = m.IsCreateKey(cell, c.istop); break;
    }
    EXPECT_EQ(got, c.spawns);
    EXPECT_EQ(*created, c.spawns);
    // A yes books exactly one spawn and a no books none. In the row below the minimum the counter
    // goes from 4 to 5, well past its cap of 1.
    EXPECT_EQ(*counters[1], c.spawnCnt + (c.spawns ? 1 : 0));
    *live = 0;  // the test set it by hand
  }
}

// K_Interval counts moves since the last move with a spawn; with the stage's interval 2 a kind
// skips the move after a spawn and may spawn in the one after that.
TEST(SpawnRule, IntervalsAcrossMoves) {
  BoardPicture board(Empty());
  Stage& s = board.stage();
  s.SpiralSpawnLine.fill(true);
  s.Spiral_MaxExist = 9;
  s.Spiral_Interval = 2;
  s.Spiral_SpawnCnt = 1;
  // With a minimum of 0 the live count cannot be below it, so the cap of one spawn per move holds
  // throughout the test.
  s.Spiral_MinExist = 0;
  ItemManager& m = *board.items;
  Board* cell = board.At(4, 0);
  // Starts at the stage's interval, as if two moves had passed without a spawn, so the first call
  // can say yes.
  m.Spiral_Interval = 2;
  EXPECT_TRUE(m.IsCreateSpiral(cell, true));
  EXPECT_FALSE(m.IsCreateSpiral(cell, true));  // one per move
  m.Spiral_IntervalApply();                    // the move with the spawn ends
  // After a move with a spawn the interval restarts at 1, not 0, and the spawn count and the
  // Create flag are cleared for the next move.
  EXPECT_EQ(m.Spiral_Interval, 1);
  EXPECT_EQ(m.Spiral_SpawnCnt, 0);
  EXPECT_FALSE(m.Spiral_Create);
  // The spawn count is free again, but an interval of 1 is still below 2.
  EXPECT_FALSE(m.IsCreateSpiral(cell, true));
  m.Spiral_IntervalApply();  // a move without a spawn
  EXPECT_EQ(m.Spiral_Interval, 2);
  EXPECT_TRUE(m.IsCreateSpiral(cell, true));
  // A new stage resets the spiral, donut and time-bomb counters only.
  m.Key_Interval = 7;
  // The last yes left the spiral's spawn count at 1, so the zeros below come from Init itself; the
  // key's 7 is a mark that must survive it.
  m.Init();
  EXPECT_EQ(m.Spiral_Interval, 0);
  EXPECT_EQ(m.Spiral_SpawnCnt, 0);
  EXPECT_EQ(m.Key_Interval, 7);
}

// The order of trial at a top spawn: the first kind whose rule holds is spawned, and only it is booked.
TEST(SpawnRule, TopSpawnTriesTheKindsInOrder) {
  BoardPicture board(BoardPicture::BuildLater, Empty());
  Stage& s = board.stage();
  // Both kinds are allowed alike, with one spawn a move and no minimum, so only the order of trial
  // decides which comes first.
  for (auto* line : {&s.SpiralSpawnLine, &s.TimeBombSpawnLine}) line->fill(true);
  s.Spiral_MaxExist = s.TimeBomb_MaxExist = 5;
  s.Spiral_SpawnCnt = s.TimeBomb_SpawnCnt = 1;
  s.Spiral_MinExist = s.TimeBomb_MinExist = 0;
  board.Build();
  Board* top = board.At(3, 0);
  // Both rules would say yes here. The time bomb's Create flag staying false shows that the trial
  // stops at the first yes.
  ASSERT_TRUE(top->TopSpawnItem());
  EXPECT_EQ(top->m_item->m_ItemType, ItemType::Spiral);
  EXPECT_EQ(top->m_item->m_Color, ColorType::None);
  EXPECT_FALSE(board.items->TimeBomb_Create);
  // Empties the cell for the next spawn. No IntervalApply runs in between, so all three spawns
  // count as one move.
  top->ItemDestroy();
  ASSERT_TRUE(top->TopSpawnItem());  // the spiral's per-move share is used up
  EXPECT_EQ(top->m_item->m_ItemType, ItemType::TimeBomb);
  EXPECT_NE(top->m_item->m_Color, ColorType::None);
  top->ItemDestroy();
  // Both kinds have now used their one spawn, so the cell falls back to a normal piece.
  ASSERT_TRUE(top->TopSpawnItem());
  EXPECT_EQ(top->m_item->m_ItemType, ItemType::Normal);
}

}  // namespace

namespace {

// What each creator makes for the cell it feeds, by what the factory allows (a creator ignores the
// spawn lines; food comes only when the goals make some, which no stage here asks for).
TEST(CreatorRows, EachCreatorMakesItsKindsInOrder) {
  // The three flags set the stage's maximum for the kind to 1 or 0, and a maximum of 0 bars the
  // kind altogether.
  struct Case {
    PanelType creator;
    bool spiral, bomb, key;
    ItemType made;
  };
  // Where a creator has two kinds allowed, the row shows which is tried first: the spiral before
  // the time bomb, and the key before the time bomb. Creator_Food has all three allowed and still
  // makes a normal piece.
  const Case cases[] = {
      {PanelType::Creator_Food, true, true, true, ItemType::Normal},
      {PanelType::Creator_Sprial, true, false, false, ItemType::Spiral},
      {PanelType::Creator_Sprial, false, false, false, ItemType::Normal},
      {PanelType::Creator_TimeBomb, false, true, false, ItemType::TimeBomb},
      {PanelType::Creator_Food_Sprial, true, false, false, ItemType::Spiral},
      {PanelType::Creator_Food_TimeBomb, false, true, false, ItemType::TimeBomb},
      {PanelType::Creator_Sprial_TimeBomb, true, true, false, ItemType::Spiral},
      {PanelType::Creator_Sprial_TimeBomb, false, true, false, ItemType::TimeBomb},
      {PanelType::Creator_Sprial_TimeBomb, false, false, false, ItemType::Normal},
      {PanelType::Creator_Key, false, false, true, ItemType::Key},
      {PanelType::Creator_Key, false, false, false, ItemType::Normal},
      {PanelType::Creator_Key_Food, false, false, true, ItemType::Key},
      {PanelType::Creator_Key_TimeBomb, false, true, true, ItemType::Key},
      {PanelType::Creator_Key_TimeBomb, false, true, false, ItemType::TimeBomb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(host::EnumToName(c.creator)) + (c.spiral ? " spiral" : "") + (c.bomb ? " bomb" : "") +
                 (c.key ? " key" : ""));
    BoardPicture board(BoardPicture::BuildLater, Empty());
    Stage& s = board.stage();
    // Cell 4 is (4, 0) on the nine-wide board, at the top of the column that the creator feeds.
    s.panels[4].listinfo = {{PanelType::Default_Full, -1, 0, std::nullopt}, {c.creator, 1, 0, std::nullopt}};
    // The creator cell gets a red piece of its own, so the check below can tell whether the spawn
    // touched it.
    s.items[4] = ItemType::Normal;
    s.colors[4] = ColorType::RED;
    // The key rule says no without a bottle cage on the board. Cell 80 is (8, 8), outside the fed
    // column, so the cage does not stand in the way of the fall.
    if (c.key) s.panels[80].listinfo.push_back({PanelType::Bottle_Cage, 1, 0, std::nullopt});
    s.Spiral_MaxExist = c.spiral ? 1 : 0;
    s.TimeBomb_MaxExist = c.bomb ? 1 : 0;
    s.Key_MaxExist = c.key ? 1 : 0;
    s.Spiral_SpawnCnt = s.TimeBomb_SpawnCnt = s.Key_SpawnCnt = 1;
    board.Build();
    Board* fed = board.At(4, 1);
    ASSERT_TRUE(fed->CreatorSpawnItem(board.At(4, 0)));
    ASSERT_NE(fed->m_item, nullptr);
    EXPECT_EQ(fed->m_item->m_ItemType, c.made);
    // The fed cell is marked as dropping as soon as the piece is made, before a single frame has
    // run.
    EXPECT_TRUE(fed->IsDropAnim);
    EXPECT_EQ(board.PieceAt(4, 0)->m_Color, ColorType::RED);  // the creator cell keeps its own piece
    // The first piece made falls to the bottom; the creator goes on feeding the column.
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.PieceAt(4, 8)->m_ItemType, c.made);
    for (int y = 1; y < 9; ++y) EXPECT_NE(board.PieceAt(4, y), nullptr) << y;
  }
}

}  // namespace
