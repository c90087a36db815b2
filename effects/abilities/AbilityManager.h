#pragma once
// AbilityManager: the scene's ability routines, what special pieces, pairs, boosters, cakes,
// ZerevOzus and ghosts do when they fire.
//
// Every entry operation starts its routine on this object, so the routine outlives the piece that
// asked for it; routines run to their end and hold no state between runs but the match
// controller's SpecialEffect flag and the busy marks they set on cells. The manager fills the
// board's AbilityPort while it lives. The routines of one group share a source file
// (AbilityManager<Group>.cpp).

#include <string_view>
#include <vector>

#include "board/flow/AbilityPort.h"
#include "board/cells/SQR_DIR.h"
#include "host/core/Math.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

class MatchManager;
class EffectManager;

class AbilityManager : public host::Component, public AbilityPort {
 public:
  static AbilityManager* Instance() { return instance.get(); }

  static constexpr float SerialBrustDelay = 0.1f;
  MatchManager* m_MatchMgr = nullptr;
  EffectManager* m_EffectMgr = nullptr;
  host::Color BonusBombColor{255 / 255.f, 174 / 255.f, 240 / 255.f, 1.f};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Single pieces.
  bool AbilitiesRunning() const override { return m_Running > 0; }
  void Ability_LineX(Board* board, ColorType color) override;
  void Ability_LineY(Board* board, ColorType color) override;
  void Ability_Cross(Board* board, ColorType color) override;
  void Ability_Bomb(Board* board, Item* bomb, int range, Callback complete) override;
  void Ability_Rainbow(Board* board, Callback complete) override;
  void Ability_Butterfly(Board* board, ColorType color, int combine) override;
  void Ability_BonusCross(Board* board) override;
  void Ability_BonusBomb(Board* board, int range) override;

  // Pairs of line, cross and bomb pieces.
  void Ability_LineLine(ColorType color) override;
  void Ability_LineXButterfly() override;
  void Ability_LineYButterfly() override;
  void Ability_CrossButterfly() override;
  void Ability_CrossLine(ColorType color) override;
  void Ability_BombButterfly(Board* board) override;
  void Ability_BombLine(ColorType color, Callback complete) override;
  void Ability_BombCross(ColorType color, Callback complete) override;
  void Ability_BombBomb(Board* board, int range, Callback complete) override;

  // Rainbow pairs and the colour change.
  void Ability_RainbowNormal(Board* board, Callback complete) override;
  void Ability_RainbowButterfly(Board* board) override;
  void Ability_RainbowLine(Board* board) override;
  void Ability_RainbowCross(Board* board) override;
  void Ability_RainbowBomb(Board* board) override;
  void Ability_RainbowRainbow(Board* board, Callback complete) override;

  // Butterflies.
  void Ability_ButterflyButterfly(Board* board, ColorType color) override;

  // Boosters: the routine is returned for the caller to start on its own object; `complete` is
  // not used.
  host::Routine Hammer(Board* board, Callback complete);
  host::Routine CrossBomb(Board* board, Callback complete);
  host::Routine ColorThunder(Board* board, Callback complete);

  // Cake, ZerevOzu, ghost.
  void Ability_CakePanel(Board* topLeft, Callback complete) override;
  void Ability_ZerevOzu(Board* board, int range, Callback complete) override;
  void Ability_Ghost(Board* board, Callback complete, bool iscombine) override;

  // A new start of the stage stops every routine on this object; the boosters, which run on the
  // display's object, end at their next wake.
  void StageReset() override;

  // Shared building blocks, started by other routines on this object.
  // Straight beam from `start` (null: nothing) along `dir`, one cell every time + 0.1 s; stops
  // right after a spiral or a tree cell; `jam` is carried from cell to cell.
  host::Routine Shot_Dir(Board* start, SQR_DIR dir, bool jam, float time);
  // Big beam: straight, one frame then 0.1 s a cell (isSkip: the rest in that frame); diagonal,
  // 0.06 s then 0.1 s a cell (isSkip: the whole ray at once).
  host::Routine BigShot_Dir(Board* start, SQR_DIR dir, bool jam, bool isSkip);
  // Six frames of one random offset (+-[0.02, power] on x and y) for every piece, then none.
  host::Routine Co_Shake(float power);

  // Rings `from` to `to` around `center` (Chebyshev distance k, row by row), empty rings kept.
  static std::vector<std::vector<Board*>> Rings(const Board* center, int from, int to);
  // One ring group: every cell burst in list order this frame, jam created there when `jam`.
  static void BrustGroup(const std::vector<Board*>& cells, bool jam);
  // Reserves a cell for a later act (nothing falls into it or matches it), or frees it.
  static void MarkReserved(Board* cell, bool reserved);
  // An effect sound: volume 0.6, the rainbow pair's two clips at 1.
  static void Sound(std::string_view clip);

 private:
  static inline host::Ref<AbilityManager> instance;
  // Counts the stage's starts, so a booster routine can tell that its stage is gone.
  int m_StageRun = 0;
  // Routines started and not yet ended (each run through Counted()).
  int m_Running = 0;
  // Runs the routine, counted in m_Running until it ends or is stopped.
  host::Routine Counted(host::Routine routine);

  // --- single pieces ---
 public:
  // The rainbow's sweep of one colour (also the rainbow paired with an ordinary piece).
  host::Routine Co_Ability_RainBowColorBrust(Board* cell, ColorType color, Callback complete);

 private:
  host::Routine Co_Ability_LineX(Board* cell, ColorType color);
  host::Routine Co_Ability_LineY(Board* cell, ColorType color);
  host::Routine Co_Ability_Cross(Board* cell, ColorType color);
  host::Routine Co_Ability_Bomb(Board* cell, Item* bomb, int range, Callback complete);
  host::Routine Co_Ability_BonusCross(Board* cell);
  host::Routine Co_Ability_BonusBomb(Board* cell);
  // --- pairs ---
  host::Routine Co_Ability_LineLine(ColorType color);
  host::Routine Co_Ability_CrossLine();
  // Raises the cross piece, then fires a row, a column and a cross at `target` in `color`.
  host::Routine Co_Ability_LineEspeciallyBlock(Board* crossCell, Board* target, ColorType color);
  void ButterflyCarrier(ItemType carried);
  host::Routine Co_Ability_BombLine(ColorType color, Callback complete);
  host::Routine Co_Ability_BombCross(ColorType color, Callback complete);
  host::Routine Co_Ability_BombBomb(int range, Callback complete);
  // --- rainbow ---
 public:
  // The cells a colour change turns into `type` pieces (partner left out): pieces of the partner's
  // colour, not bursting, not ZerevOzu, plain or already of that type (Line_Y counting as Line_X).
  std::vector<Board*> ChangeItemTargets(Board* partner, ItemType type) const;
  // Puts the cells in a uniformly random order drawn from the game's random source.
  static void ShuffleBoards(std::vector<Board*>& boards);

 private:
  host::Routine Co_Ability_RainBowChangeItem(Board* board, ItemType type);
  host::Routine Co_Ability_RainbowRainbow(Board* board, Callback complete);
  // --- butterfly ---
 public:
  // The flight's target for a butterfly leaving a cell (`isJam`: that cell carries jam), or null.
  Board* GetFlyTargetBoard(bool isJam) const;
  // The cells the target is drawn from, by goal priority.
  std::vector<Board*> FlyTargetCandidates(bool isJam) const;
  // Appends the cells that serve one goal kind, in cell order (a cell may be added twice).
  void GetMissionTargetBoards(MissionKind kind, std::vector<Board*>& list) const;
  // Appends the cells of the cake anchored at `cakeA` (its Cake_A cell) not eaten yet.
  void GetRemainCakeBoard(Board* cakeA, std::vector<Board*>& list) const;
  // A butterfly leaves `board` with the colour and flies to its target; combine -1 or 1 bursts it,
  // 2, 3, 4 also fire a row, column or cross there, 5 drops a bomb.
  host::Routine Co_Ability_Butterfly(Board* board, ColorType color, int combine);

 private:
  host::Routine Co_ButterflyMoveTarget(std::vector<host::Vector3> waypoints, Item* butterfly, unsigned serial, float D);
  void ButterflyLanded(Board* target, Item* butterfly, unsigned serial);
  void LaunchButterflies(Board* from, ColorType first, ColorType second);
  // --- boosters ---
  // The cross bomb's row and column line effects at the cell.
  void CrossBombLines(host::Vector3 at, ColorType color);
  // --- cake ---
  host::Routine Co_Ability_CakePanel(Board* topLeft, Callback complete);
  // --- ZerevOzu ---
  host::Routine Co_Ability_ZerevOzu(Board* cell, int range, Callback complete);
  // Every cell of the rings 1 to range around `cell` bursts in this frame, ring by ring.
  void ZerevOzuRings(Board* cell, int range);
  // --- ghost ---
  host::Routine Co_Ability_Ghost(Board* cell, Callback complete, bool iscombine);
};
