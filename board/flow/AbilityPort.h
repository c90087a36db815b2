#pragma once
// AbilityPort: the ability routines as the pieces and layer objects ask for them.
//
// The routines live above the board (effects/), so the board sees them only through this port,
// which the scene's AbilityManager fills when it wakes. With no port (a board without effects:
// some tests), a piece reports its completion at once and nothing fires.
//
// Cells are the board's cells; `complete` is the burst completion a piece hands over to its
// routine (the routine calls it, the piece does nothing more).

#include <functional>

#include "frame/BoardEnums.h"

class Board;
class Item;

class AbilityPort {
 public:
  using Callback = std::function<void()>;

  // The scene's routines, or null.
  static AbilityPort* Get() { return port_; }

  // Single pieces.
  virtual void Ability_LineX(Board* board, ColorType color) = 0;
  virtual void Ability_LineY(Board* board, ColorType color) = 0;
  virtual void Ability_Cross(Board* board, ColorType color) = 0;
  virtual void Ability_Bomb(Board* board, Item* bomb, int range, Callback complete) = 0;
  virtual void Ability_Rainbow(Board* board, Callback complete) = 0;
  virtual void Ability_Butterfly(Board* board, ColorType color, int combine) = 0;
  virtual void Ability_BonusCross(Board* board) = 0;
  virtual void Ability_BonusBomb(Board* board, int range) = 0;

  // Pairs; those without a cell find theirs through Item::Swap_A and Item::Swap_B.
  virtual void Ability_LineLine(ColorType color) = 0;
  virtual void Ability_LineXButterfly() = 0;
  virtual void Ability_LineYButterfly() = 0;
  virtual void Ability_CrossButterfly() = 0;
  virtual void Ability_CrossLine(ColorType color) = 0;
  virtual void Ability_BombButterfly(Board* board) = 0;
  virtual void Ability_BombLine(ColorType color, Callback complete) = 0;
  virtual void Ability_BombCross(ColorType color, Callback complete) = 0;
  virtual void Ability_BombBomb(Board* board, int range, Callback complete) = 0;
  virtual void Ability_RainbowNormal(Board* board, Callback complete) = 0;
  virtual void Ability_RainbowButterfly(Board* board) = 0;
  virtual void Ability_RainbowLine(Board* board) = 0;
  virtual void Ability_RainbowCross(Board* board) = 0;
  virtual void Ability_RainbowBomb(Board* board) = 0;
  // `complete` may be empty.
  virtual void Ability_RainbowRainbow(Board* board, Callback complete) = 0;
  virtual void Ability_ButterflyButterfly(Board* board, ColorType color) = 0;

  // Layer objects and obstacle pieces; `complete` may be empty where noted.
  virtual void Ability_CakePanel(Board* topLeft, Callback complete) = 0;  // may be empty
  virtual void Ability_ZerevOzu(Board* board, int range, Callback complete) = 0;
  virtual void Ability_Ghost(Board* board, Callback complete, bool iscombine) = 0;  // may be empty

  // True while a routine is still to burst cells (a beam on its way, a flight not landed): the
  // board is not at rest then, even when no cell is busy yet.
  virtual bool AbilitiesRunning() const { return false; }

  // A stage starts (again) on this scene: what the last one left running must not play on the
  // new board.
  virtual void StageReset() {}

 protected:
  AbilityPort() = default;
  ~AbilityPort() = default;
  static inline AbilityPort* port_ = nullptr;
};
