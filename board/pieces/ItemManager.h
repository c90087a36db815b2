#pragma once
// ItemManager: the piece factory and the obstacle spawn rules (the scene's one factory).
//
// It maps every ItemType to its template and hands out pooled copies; per spawnable obstacle kind K
// (Spiral, Donut, TimeBomb, Mystery, Chameleon, Key) it keeps K_Interval (moves since the last move
// in which a K spawned, 1 right after it), K_SpawnCnt (K spawned since the last move began) and
// K_Create (a K spawned since then); it owns the two weight tables while the game runs, and holds
// the fall speeds every piece reads.
//
// IsCreateK books the spawn when it says yes, so only the first kind tried that holds is counted.
// Init resets only the spiral, donut and time-bomb counters: the others carry over between stages
// until the first move of the next one.

#include <optional>
#include <vector>

#include "frame/BoardEnums.h"
#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "host/core/Component.h"
#include "host/core/Templates.h"

class Board;
class MatchManager;

// One entry of the kind-to-template table.
struct ItemObj {
  ItemType m_ItemType = ItemType::Normal;
  const host::Template* m_ItemObj = nullptr;
};

class ItemManager : public host::Component {
 public:
  static ItemManager* Instance() { return instance.get(); }

  MatchManager* MatchMgr = nullptr;
  std::vector<ItemObj> List_Item;
  int Spiral_Interval = 0, Spiral_SpawnCnt = 0;
  bool Spiral_Create = false;
  int Donut_Interval = 0, Donut_SpawnCnt = 0;
  bool Donut_Create = false;
  int TimeBomb_Interval = 0, TimeBomb_SpawnCnt = 0;
  bool TimeBomb_Create = false;
  std::optional<MysteryData> m_MysteryData;
  int Mystery_Interval = 0, Mystery_SpawnCnt = 0;
  bool Mystery_Create = false;
  int Chameleon_Interval = 0, Chameleon_SpawnCnt = 0;
  bool Chameleon_Create = false;
  int Key_Interval = 0, Key_SpawnCnt = 0;
  bool Key_Create = false;
  std::optional<S_TreeData> m_S_TreeData;
  float CreateStartSpeed = 0;
  float ExistStartSpeed = 0.5f;
  float CreateAccel = 0.03f;
  float ExistAccel = 0.06f;
  float MaxSpeed = 20;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Stage start: resets the spiral, donut and time-bomb counters; loads the weight tables once.
  void Init();
  // A pooled copy of the kind's template under the play field; null (with a log line) for a kind
  // without a template.
  host::GameObject* CreateItem(ItemType type);

  bool IsCreateSpiral(Board* bd, bool istop);
  bool IsCreateDonut(Board* bd);
  bool IsCreateTimeBomb(Board* bd, bool istop);
  bool IsCreateMystery(Board* bd);
  bool IsCreateChameleon(Board* bd);
  bool IsCreateKey(Board* bd, bool istop);

  void Donut_IntervalApply() { IntervalApply(Donut_Create, Donut_SpawnCnt, Donut_Interval); }
  void Spiral_IntervalApply() { IntervalApply(Spiral_Create, Spiral_SpawnCnt, Spiral_Interval); }
  void TimeBomb_IntervalApply() { IntervalApply(TimeBomb_Create, TimeBomb_SpawnCnt, TimeBomb_Interval); }
  void Mystery_IntervalApply() { IntervalApply(Mystery_Create, Mystery_SpawnCnt, Mystery_Interval); }
  void Chameleon_IntervalApply() { IntervalApply(Chameleon_Create, Chameleon_SpawnCnt, Chameleon_Interval); }
  void Key_IntervalApply() { IntervalApply(Key_Create, Key_SpawnCnt, Key_Interval); }

  void Spiral_ItemCreateApply() { Book(Spiral_Create, Spiral_SpawnCnt); }
  void Donut_ItemCreateApply() { Book(Donut_Create, Donut_SpawnCnt); }
  void TimeBomb_ItemCreateApply() { Book(TimeBomb_Create, TimeBomb_SpawnCnt); }
  void Mystery_ItemCreateApply() { Book(Mystery_Create, Mystery_SpawnCnt); }
  void Chameleon_ItemCreateApply() { Book(Chameleon_Create, Chameleon_SpawnCnt); }
  void Key_ItemCreateApply() { Book(Key_Create, Key_SpawnCnt); }

  // Hands back every copy of the plain piece's template.
  void Init_ObjectPool_Item();

  // Registers the template of every kind of piece and gives the table in ItemType order.
  static std::vector<ItemObj> RegisterTemplates();

 private:
  // What one spawn rule reads of a kind.
  struct Rule {
    bool strictPlace;  // a cell off the spawn lines refuses even for a creator
    bool blockedInBonus;
    bool needsBottle;
    int count;
    const std::array<bool, 9>* line;
    const std::array<bool, 9>* lineY;
    int maxExist, interval, minExist, spawnCnt;
  };
  bool IsCreate(const Rule& rule, Board* bd, bool istop, int& interval, int& spawnCnt, bool& create);
  static void IntervalApply(bool& create, int& spawnCnt, int& interval);
  static void Book(bool& create, int& spawnCnt) {
    create = true;
    ++spawnCnt;
  }

  static inline host::Ref<ItemManager> instance;
};
