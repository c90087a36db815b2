#include "board/pieces/ItemManager.h"

#include <functional>
#include <string>

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/BombItem.h"
#include "board/pieces/BonusBombItem.h"
#include "board/pieces/BonusCrossItem.h"
#include "board/pieces/ButterFlyItem.h"
#include "board/pieces/ChameleonItem.h"
#include "board/pieces/DonutItem.h"
#include "board/pieces/FoodItem.h"
#include "board/pieces/GhostItem.h"
#include "board/pieces/JellyBearItem.h"
#include "board/pieces/KeyItem.h"
#include "board/pieces/LineCItem.h"
#include "board/pieces/LineItem.h"
#include "board/pieces/MysteryItem.h"
#include "board/pieces/NormalItem.h"
#include "board/pieces/RainbowItem.h"
#include "board/pieces/SpiralItem.h"
#include "board/pieces/TimeBombItem.h"
#include "board/pieces/ZerevOzu.h"
#include "frame/DataManager.h"
#include "frame/ObjectPool.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/io/EnumTable.h"
#include "host/view/Collider2D.h"
#include "host/view/SpriteRenderer.h"

namespace {

// Template values of a kind: Match, Switch, Drop, m_Brust, ArountBrust, HaveNextItem (1 sets it),
// the scores, and how its pictures go (one per colour, or a single one for a colourless kind).
struct Kind {
  ItemType type;
  std::function<Item*(host::GameObject&)> add;
  // One character per flag, in the order Build lists them. "111101" sets all but ArountBrust; the
  // string needs at least six characters because Build reads exactly six.
  const char* flags;
  int createScore;
  int destroyScore;
  const char* picture;
  bool coloured;
};

// Gives each component type the same signature, so the table can hold them as plain functions
// returning Item*.
template <class T>
Item* Add(host::GameObject& root) {
  return root.AddComponent<T>();
}

const std::vector<Kind>& Kinds() {
  // Static because the template builders keep references to these entries; a local table would
  // leave them dangling once RegisterTemplates returned.
  static const std::vector<Kind> kinds = {
      {ItemType::Normal, Add<NormalItem>, "111100", 0, 20, "piece", true},
      {ItemType::Butterfly, Add<ButterFlyItem>, "111100", 100, 100, "butterfly", true},
      {ItemType::Line_X, Add<LineXItem>, "111100", 100, 100, "line_x", true},
      {ItemType::Line_Y, Add<LineYItem>, "111100", 100, 100, "line_y", true},
      {ItemType::Line_C, Add<LineCItem>, "111100", 200, 200, "cross", true},
      {ItemType::Bomb, Add<BombItem>, "111100", 200, 200, "bomb", true},
      {ItemType::Rainbow, Add<RainbowItem>, "011100", 300, 300, "rainbow", false},
      {ItemType::Donut, Add<DonutItem>, "011110", 0, 100, "donut", false},
      {ItemType::Spiral, Add<SpiralItem>, "011110", 0, 100, "spiral", false},
      {ItemType::JellyBear, Add<JellyBearItem>, "111100", 0, 100, "jelly_bear", true},
      {ItemType::TimeBomb, Add<TimeBombItem>, "111100", 0, 100, "time_bomb", true},
      {ItemType::Mystery, Add<MysteryItem>, "111101", 0, 20, "mystery", true},
      {ItemType::Chameleon, Add<ChameleonItem>, "111100", 0, 20, "chameleon", true},
      {ItemType::ZerevOzu, Add<ZerevOzu>, "111000", 0, 0, "zerevozu", true},
      {ItemType::Ghost, Add<GhostItem>, "011100", 0, 100, "ghost", false},
      {ItemType::Key, Add<KeyItem>, "111100", 0, 20, "key", true},
      {ItemType::BonusCross, Add<BonusCrossItem>, "011100", 0, 100, "bonus_cross", true},
      {ItemType::BonusBomb, Add<BonusBombItem>, "011100", 0, 100, "bonus_bomb", true},
      {ItemType::Misson_Food1, Add<FoodItem>, "011000", 0, 0, "food_strawberry_cake", false},
      {ItemType::Misson_Food2, Add<FoodItem>, "011000", 0, 0, "food_chocolate", false},
      {ItemType::Misson_Food3, Add<FoodItem>, "011000", 0, 0, "food_mint_cake", false},
      {ItemType::Misson_Food4, Add<FoodItem>, "011000", 0, 0, "food_parfait", false},
  };
  return kinds;
}

// The order fixes the index of each picture in List_KindSprite: "piece_green" is 2, and the
// chameleon's second set starts after the six plain ones, so "chameleon_turn_green" is 6 + 2 = 8.
constexpr const char* kColourNames[] = {"red", "yellow", "green", "blue", "purple", "orange"};

// A kind's pictures, spelled once per kind: every copy of its template takes the same list.
std::vector<std::string> SpellSprites(const Kind& kind) {
  std::vector<std::string> out;
  if (kind.coloured) {
    for (const char* c : kColourNames) out.push_back(std::string(kind.picture) + "_" + c);
    // The chameleon shows its changing look over the same colours.
    if (kind.type == ItemType::Chameleon)
      for (const char* c : kColourNames) out.push_back(std::string(kind.picture) + "_turn_" + c);
    // The ZerevOzu's launching pose, the same way.
    if (kind.type == ItemType::ZerevOzu)
      for (const char* c : kColourNames) out.push_back(std::string(kind.picture) + "_launch_" + c);
  } else {
    out.push_back(kind.picture);
    // The ghost's second picture: its burst look and the other frame of its animation.
    if (kind.type == ItemType::Ghost) out.push_back(std::string(kind.picture) + "_2");
  }
  return out;
}

const std::vector<std::string>& Sprites(const Kind& kind) {
  static const std::vector<std::vector<std::string>> all = [] {
    std::vector<std::vector<std::string>> out;
    for (const Kind& k : Kinds()) out.push_back(SpellSprites(k));
    return out;
  }();
  return all[static_cast<std::size_t>(&kind - Kinds().data())];
}

void Build(const Kind& kind, host::GameObject& root) {
  Item* item = kind.add(root);
  bool* flags[] = {&item->Match, &item->Switch, &item->Drop, &item->m_Brust, &item->ArountBrust, &item->HaveNextItem};
  for (int i = 0; i < 6; ++i) *flags[i] = kind.flags[i] == '1';
  item->CreateScore = kind.createScore;
  item->DestoryScore = kind.destroyScore;
  item->m_ItemType = kind.type;
  item->List_KindSprite = Sprites(kind);
  // The butterfly's sprite and trail hang under the object its flight turns.
  host::Transform* holder = &root.transform();
  if (kind.type == ItemType::Butterfly) holder = &host::GameObject::Create("rot", holder)->transform();
  host::GameObject* picture = host::GameObject::Create("sprite", holder);
  auto* pictureRenderer = picture->AddComponent<host::SpriteRenderer>();
  pictureRenderer->SetSprite(item->List_KindSprite.front());
  // Pieces entering at the field's edge, a hole or a belt's end are hidden under its mask.
  pictureRenderer->SetMaskInteraction(host::SpriteMaskInteraction::VisibleOutsideMask);
  if (kind.type == ItemType::Butterfly) {
    host::GameObject* trail = host::GameObject::Create("trail", holder);
    for (const char* part : {"trail_0", "trail_1"}) host::GameObject::Create(part, &trail->transform());
  }
  if (kind.type == ItemType::Rainbow) {
    host::GameObject* bg = host::GameObject::Create("bg", &root.transform());
    auto* back = bg->AddComponent<host::SpriteRenderer>();
    back->SetSprite("rainbow_bg");
    back->SetMaskInteraction(host::SpriteMaskInteraction::VisibleOutsideMask);
  }
  root.AddComponent<host::BoxCollider2D>()->SetSize({0.72f, 0.72f});
  switch (kind.type) {
    case ItemType::TimeBomb: TimeBombItem::BuildTemplate(root); break;
    case ItemType::Ghost: GhostItem::BuildTemplate(root); break;
    case ItemType::ZerevOzu: ZerevOzu::BuildTemplate(root); break;
    default: break;
  }
}

}  // namespace

void ItemManager::Awake() { instance = this; }

void ItemManager::Start() { MatchMgr = MatchManager::Instance(); }

void ItemManager::OnDestroy() {
  // Only the registered factory clears the pointer; if another one has since taken over in Awake,
  // destroying this one leaves it registered.
  if (instance.get() == this) instance.reset();
}

std::vector<ItemObj> ItemManager::RegisterTemplates() {
  std::vector<ItemObj> list;
  for (const Kind& kind : Kinds()) {
    // The name is the prefix plus the enum name, so the Normal kind registers as "piece/Normal" if
    // the enum table uses the same spelling. The builder captures the table entry by reference,
    // which outlives it.
    const host::Template* t = host::Templates::Register("piece/" + std::string(host::EnumToName(kind.type)),
                                                        [&kind](host::GameObject& root) { Build(kind, root); });
    list.push_back({kind.type, t});
  }
  return list;
}

void ItemManager::Init() {
  Spiral_Interval = Spiral_SpawnCnt = 0;
  Donut_Interval = Donut_SpawnCnt = 0;
  TimeBomb_Interval = TimeBomb_SpawnCnt = 0;
  // The tables are optionals that are filled only while empty, so a later stage start keeps the
  // loaded ones.
  if (!m_MysteryData) m_MysteryData = DataManager::LoadMysteryData(0);
  if (!m_S_TreeData) m_S_TreeData = DataManager::LoadSTreeData(0);
}

// The first entry of the kind wins. Without a play field the copy is requested with a null parent;
// without a pool the result is null and nothing is logged, so callers must check it.
host::GameObject* ItemManager::CreateItem(ItemType type) {
  for (const ItemObj& entry : List_Item) {
    if (entry.m_ItemType != type) continue;
    ObjectPool* pool = ObjectPool::Instance();
    MatchManager* mm = MatchManager::Instance();
    host::Transform* field = mm && mm->m_gameField ? &mm->m_gameField->transform() : nullptr;
    return pool ? pool->GetObject(entry.m_ItemObj, field) : nullptr;
  }
  Util::Debug::LogError("CreateItem: no piece kind " + std::string(host::EnumToName(type)));
  return nullptr;
}

// The shared spawn test. Each check can only refuse, and the booking comes after the last one, so
// a refusal leaves the counters untouched. A yes changes them, so call it only when the piece will
// really be created.
bool ItemManager::IsCreate(const Rule& r, Board* bd, bool istop, int& interval, int& spawnCnt, bool& create) {
  MatchManager* mm = MatchManager::Instance();
  if (!mm || !bd) return false;
  const Stage& s = mm->m_CSD;
  // Rows count only in stages that use gravity; otherwise the column alone decides. The spawn
  // lines hold 9 entries, so X, and Y where it is read, must lie within 0 to 8.
  const bool outside = !(*r.line)[bd->X] || (s.isUseGravity && !(*r.lineY)[bd->Y]);
  // Off the lines, a cell still passes when the rule is not strict and istop is false.
  if (outside && (r.strictPlace || istop)) return false;
  if (r.needsBottle && Board::ListBottlePanel.empty()) return false;
  if (r.count >= r.maxExist) return false;
  // This applies even below the minimum. With a rule interval of 3, a spawn sets the counter to 1,
  // and two further IntervalApply calls without a spawn bring it to 3 and open the rule again.
  if (interval < r.interval) return false;
  // The per-move limit binds only once the minimum is met. With minimum 2, maximum 4 and limit 1,
  // after one spawn this move a count of 1 still passes, a count of 2 is refused here, and a count
  // of 4 was refused above.
  if (r.count >= r.minExist && spawnCnt >= r.spawnCnt) return false;
  if (r.blockedInBonus && mm->m_MatchState == MatchState::BonusTime) return false;
  Book(create, spawnCnt);
  return true;
}

bool ItemManager::IsCreateSpiral(Board* bd, bool istop) {
  const Stage* s = MatchManager::Instance() ? &MatchManager::Instance()->m_CSD : nullptr;
  if (!s) return false;
  // The Rule is filled by position and ends in four plain ints: maximum, interval, minimum, spawn
  // limit. Swapping two of them would still compile. The spiral may also spawn during bonus time.
  return IsCreate({false, false, false, SpiralItem::m_Count, &s->SpiralSpawnLine, &s->SpiralSpawnLineY,
                   s->Spiral_MaxExist, s->Spiral_Interval, s->Spiral_MinExist, s->Spiral_SpawnCnt},
                  bd, istop, Spiral_Interval, Spiral_SpawnCnt, Spiral_Create);
}

bool ItemManager::IsCreateDonut(Board* bd) {
  const Stage* s = MatchManager::Instance() ? &MatchManager::Instance()->m_CSD : nullptr;
  if (!s) return false;
  // Strict placement already refuses cells off the lines, so the istop value passed here changes
  // nothing.
  return IsCreate({true, false, false, DonutItem::m_Count, &s->DonutSpawnLine, &s->DonutSpawnLineY, s->Donut_MaxExist,
                   s->Donut_Interval, s->Donut_MinExist, s->Donut_SpawnCnt},
                  bd, true, Donut_Interval, Donut_SpawnCnt, Donut_Create);
}

bool ItemManager::IsCreateTimeBomb(Board* bd, bool istop) {
  const Stage* s = MatchManager::Instance() ? &MatchManager::Instance()->m_CSD : nullptr;
  if (!s) return false;
  // Not strict, so istop decides about cells off the lines; refused during bonus time.
  return IsCreate({false, true, false, TimeBombItem::m_Count, &s->TimeBombSpawnLine, &s->TimeBombSpawnLineY,
                   s->TimeBomb_MaxExist, s->TimeBomb_Interval, s->TimeBomb_MinExist, s->TimeBomb_SpawnCnt},
                  bd, istop, TimeBomb_Interval, TimeBomb_SpawnCnt, TimeBomb_Create);
}

bool ItemManager::IsCreateMystery(Board* bd) {
  const Stage* s = MatchManager::Instance() ? &MatchManager::Instance()->m_CSD : nullptr;
  if (!s) return false;
  return IsCreate({true, true, false, MysteryItem::m_Count, &s->MysterySpawnLine, &s->MysterySpawnLineY,
                   s->Mystery_MaxExist, s->Mystery_Interval, s->Mystery_MinExist, s->Mystery_SpawnCnt},
                  bd, true, Mystery_Interval, Mystery_SpawnCnt, Mystery_Create);
}

bool ItemManager::IsCreateChameleon(Board* bd) {
  const Stage* s = MatchManager::Instance() ? &MatchManager::Instance()->m_CSD : nullptr;
  if (!s) return false;
  // The same strict rule as the mystery piece, refused in bonus time, but with its own counters
  // and stage limits.
  return IsCreate({true, true, false, ChameleonItem::m_Count, &s->ChameleonSpawnLine, &s->ChameleonSpawnLineY,
                   s->Chameleon_MaxExist, s->Chameleon_Interval, s->Chameleon_MinExist, s->Chameleon_SpawnCnt},
                  bd, true, Chameleon_Interval, Chameleon_SpawnCnt, Chameleon_Create);
}

bool ItemManager::IsCreateKey(Board* bd, bool istop) {
  const Stage* s = MatchManager::Instance() ? &MatchManager::Instance()->m_CSD : nullptr;
  if (!s) return false;
  // The one rule that needs a bottle cage on the board: once the list is empty, no more keys
  // spawn.
  return IsCreate({false, true, true, KeyItem::m_Count, &s->KeySpawnLine, &s->KeySpawnLineY, s->Key_MaxExist,
                   s->Key_Interval, s->Key_MinExist, s->Key_SpawnCnt},
                  bd, istop, Key_Interval, Key_SpawnCnt, Key_Create);
}

// Closes the booking of a move. After a spawn the interval restarts at 1 and the spawn count at 0;
// otherwise the interval grows by one. The spawn count needs no reset in that case, since Book
// raises it only together with the flag.
void ItemManager::IntervalApply(bool& create, int& spawnCnt, int& interval) {
  if (create) {
    create = false;
    spawnCnt = 0;
    interval = 1;
  } else {
    ++interval;
  }
}

void ItemManager::Init_ObjectPool_Item() {
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool) return;
  // Only the plain kind is restored, and the search stops at its first entry.
  for (const ItemObj& entry : List_Item)
    if (entry.m_ItemType == ItemType::Normal) {
      pool->Restore_Obj(entry.m_ItemObj);
      return;
    }
}
