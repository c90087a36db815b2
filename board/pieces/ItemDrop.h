#pragma once
// ItemDrop: the falling-motion state of one piece.
//
// The board moves a piece one cell at a time; each segment is one Co_ItemDrop routine towards the
// centre of the next cell. The speed grows every frame (the game runs at a fixed 60 frames a second,
// so the law is per frame) and carries over from one segment to the next of the same fall, so a long
// fall accelerates. Speeds are board units per second (one cell is 0.72 units); the start speeds,
// growths and cap are the piece factory's (ItemManager).

#include <functional>

#include "frame/BoardEnums.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"

class Item;
class Board;

class ItemDrop {
 public:
  float C_Speed = 0;
  float E_Speed = 0.5f;
  float Accel = 0;
  bool CreateDrop = false;
  bool FirstBoardDrop = true;

  ItemDrop();

  // Start speeds from the piece factory, acceleration 0, a first segment.
  void Init();
  // Takes over the whole state (a piece passing a warp keeps its speed).
  void Copy(const ItemDrop& ida);

  // One segment of a fall into `bd` (null: into a warp entry, the piece is removed by onComplete).
  // `Create` marks the first segment of a spawned piece, `side` a diagonal step.
  host::Routine Co_ItemDrop(Item* item, host::Vector3 des, bool Create, bool side, Board* bd,
                            std::function<void()> onComplete, DROP_DIR drop_Dir);

  // Arrival by the side the piece comes from; List and other values never arrive by this test.
  static bool Arrive(DROP_DIR drop_Dir, host::Vector3 position, host::Vector3 des);
};
