// AbilityManager: the butterfly. It leaves its cell as a piece of its own, picks one cell that helps
// the stage's goals, loops through three points near the world origin on a steering law and bursts
// the cell it lands on, firing a partner's power there when it carries one.
#include <cmath>

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/Panel.h"
#include "board/pieces/ButterFlyItem.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/ButterflyCombineEffect.h"
#include "effects/fx/EffectManager.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

namespace {

MatchManager* Match(MatchManager* known) { return known ? known : MatchManager::Instance(); }

// MarkReserved sets both flags, so a cell another butterfly is flying to fails this test and drops
// out of the goals that use it.
bool Idle(const Board* b) { return !b->IsItemBrusting && !b->IsPanelBrusting; }
bool Uncaged(const Board* b) { return !b->GetPanel(PanelType::Bottle_Cage); }
bool Holds(const Board* b, PanelType t) { return b->GetPanel(t) != nullptr; }
bool PieceIs(const Board* b, ItemType t) { return b->m_item && b->m_item->m_ItemType == t; }
// Relies on the food types being numbered in one unbroken run; a type inserted between them would
// count as food.
bool IsFood(ItemType t) { return int(t) >= int(ItemType::Misson_Food1) && int(t) <= int(ItemType::Misson_Food4); }
bool IsFoodKind(MissionKind k) {
  return k == MissionKind::StrawberryCake || k == MissionKind::ChocolatePiece || k == MissionKind::MintCake ||
         k == MissionKind::Parfait;
}

// The Cake_A cell of the cake a cake cell belongs to.
Board* CakeAnchor(Board* b) {
  if (!b) return nullptr;
  if (b->GetPanel(PanelType::Cake_A)) return b;
  // The parts form a two by two block with Cake_A at its top left, so each other part steps back
  // by its own offset.
  if (b->GetPanel(PanelType::Cake_B)) return b->Left();
  if (b->GetPanel(PanelType::Cake_C)) return b->Top();
  if (b->GetPanel(PanelType::Cake_D)) return b->TopLeft();
  return nullptr;
}

// z is left out because the butterfly flies one unit off its cell in z, which would otherwise add
// to the distance.
float Dist2D(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The flying look: trail objects off and the trail on while it flies, the trail off at landing.
void FlightLook(ButterFlyItem* fly, bool flying) {
  if (flying) fly->SetTrail(false);
  if (fly->trail) fly->trail->SetActive(flying);
}

void ResetRot(ButterFlyItem* fly) {
  if (fly && fly->rot) fly->rot->transform().SetLocalPosition({});
}

}  // namespace

void AbilityManager::GetRemainCakeBoard(Board* cakeA, std::vector<Board*>& list) const {
  if (!cakeA) return;
  const std::pair<Board*, PanelType> parts[] = {{cakeA, PanelType::Cake_A},
                                                {cakeA->Right(), PanelType::Cake_B},
                                                {cakeA->Bottom(), PanelType::Cake_C},
                                                {cakeA->BottomRight(), PanelType::Cake_D}};
  for (const auto& [b, type] : parts) {
    if (!b) continue;
    const Panel* part = b->GetPanel(type);
    // A part with Defence -1 is already eaten, so a cake with two parts gone adds two cells.
    if (part && part->Defence != -1) list.push_back(b);
  }
}

void AbilityManager::GetMissionTargetBoards(MissionKind kind, std::vector<Board*>& list) const {
  const MatchManager* mm = Match(m_MatchMgr);
  if (!mm) return;
  const int k = static_cast<int>(kind);
  // Food is not targeted itself: the targets are the cells its DropReference gives that can burst
  // now, and a cake cell among them is replaced by the cake's remaining parts. Two food pieces
  // that refer to the same cell add it twice, which raises its chance in the draw.
  if (IsFoodKind(kind)) {
    for (Board* b : mm->m_ListBoard) {
      if (!b || !b->m_item || !IsFood(b->m_item->m_ItemType)) continue;
      for (Board* d : b->DropReference()) {
        if (!d || !d->IsNowBoardBrust()) continue;
        if (d->IsCakeBoard)
          GetRemainCakeBoard(CakeAnchor(d), list);
        else
          list.push_back(d);
      }
    }
    return;
  }
  for (Board* b : mm->m_ListBoard) {
    if (!b) continue;
    bool add = false;
    // Kinds 1 to 6 are colour goals whose number equals the ColorType value, so kind 3 takes
    // Normal pieces of colour value 3. Renumbering either enum breaks this match.
    if (k >= 1 && k <= 6) {
      add = b->IsNowItemBrust() && Uncaged(b) && PieceIs(b, ItemType::Normal) && int(b->m_item->m_Color) == k;
    } else {
      switch (kind) {
        case MissionKind::Donut: add = b->IsNowItemBrust() && Uncaged(b) && PieceIs(b, ItemType::Donut); break;
        case MissionKind::Spiral: add = b->IsNowItemBrust() && Uncaged(b) && PieceIs(b, ItemType::Spiral); break;
        case MissionKind::Bread: add = Idle(b) && Uncaged(b) && Holds(b, PanelType::Bread_Block); break;
        case MissionKind::LollyCage: add = Idle(b) && Holds(b, PanelType::Lolly_Cage); break;
        case MissionKind::IceCage: add = Idle(b) && Uncaged(b) && Holds(b, PanelType::Ice_Cage); break;
        case MissionKind::Cracker: add = Idle(b) && Uncaged(b) && Holds(b, PanelType::Cracker); break;
        case MissionKind::Bottle: add = b->IsNowItemBrust() && PieceIs(b, ItemType::Key); break;
        case MissionKind::S_Tree: add = Idle(b) && Uncaged(b) && Holds(b, PanelType::S_Tree); break;
        case MissionKind::TimeBomb: add = b->IsNowItemBrust() && Uncaged(b) && PieceIs(b, ItemType::TimeBomb); break;
        case MissionKind::Wafer:
          add = Idle(b) && Uncaged(b) && !Holds(b, PanelType::Ring) && Holds(b, PanelType::Wafer_floor) &&
                b->IsNowPanelBrustDestroy();
          break;
        case MissionKind::Bear: add = b->IsNowItemBrust() && Uncaged(b) && PieceIs(b, ItemType::JellyBear); break;
        case MissionKind::IceCream: add = Idle(b) && Uncaged(b) && Holds(b, PanelType::IceCream_Block); break;
        case MissionKind::Jam: {
          // The first panel is read only when the list is not empty. A cell without panels
          // qualifies; one whose first panel cannot burst or has no Defence left does not.
          const bool bottomTakesHits =
              b->m_listPanel.empty() || (b->m_listPanel[0]->PanelBrust && b->m_listPanel[0]->Defence > 0);
          add = Idle(b) && !b->IsPanelNeverMission() && !b->IsJamBoard && bottomTakesHits;
          break;
        }
        case MissionKind::Stele:
          add = Idle(b) && Holds(b, PanelType::Stele) && Holds(b, PanelType::Stele_Hide) &&
                b->IsNowPanelBrustDestroy() && Uncaged(b) && !Holds(b, PanelType::Ring);
          break;
        default: break;
      }
    }
    if (add) list.push_back(b);
  }
}

Board* AbilityManager::GetFlyTargetBoard(bool isJam) const {
  const std::vector<Board*> L = FlyTargetCandidates(isJam);
  if (L.empty()) return nullptr;
  // The draw is by entry, not by cell: in a list of four where one cell stands twice, that cell is
  // picked half the time.
  return L[static_cast<std::size_t>(host::Random::Range(0, static_cast<int>(L.size())))];
}

// Works down a ladder of searches; each later step runs only while the list is still empty, so a
// goal with no cell to hit does not keep the butterfly from flying.
std::vector<Board*> AbilityManager::FlyTargetCandidates(bool isJam) const {
  const MatchManager* mm = Match(m_MatchMgr);
  const MissionManager* mission = MissionManager::Instance();
  std::vector<Board*> L;
  if (!mm) return L;
  static const std::vector<MissionInfo> none;
  const std::vector<MissionInfo>& goals = mission ? mission->List_MsInfo_PC : none;
  auto open = [&goals](MissionKind kind) {
    for (const MissionInfo& g : goals)
      if (g.kind == kind && g.count > 0) return true;
    return false;
  };
  const MissionInfo* stele = nullptr;
  for (const MissionInfo& g : goals)
    if (g.kind == MissionKind::Stele) {
      stele = &g;
      break;
    }
  // The first branch that applies is the only one searched here, even if it finds no cell; isJam
  // matters only when neither Stele nor Wafer is open.
  if (stele && stele->count > 0) {
    GetMissionTargetBoards(MissionKind::Stele, L);
  } else if (open(MissionKind::Wafer)) {
    GetMissionTargetBoards(MissionKind::Wafer, L);
  } else if (isJam) {
    GetMissionTargetBoards(MissionKind::Jam, L);
  } else {
    // The search treats the food kinds alike, so a second open one would only add the same cells
    // again.
    for (MissionKind k : {MissionKind::StrawberryCake, MissionKind::ChocolatePiece, MissionKind::MintCake,
                          MissionKind::Parfait})
      if (open(k)) {
        GetMissionTargetBoards(k, L);
        break;
      }
  }
  // Pools the cells of the other open goals, so a goal with more cells weighs more: nine cells of
  // a colour goal and three donuts give the donuts one chance in four.
  if (L.empty())
    for (const MissionInfo& g : goals) {
      if (g.count <= 0 || g.kind == MissionKind::Stele || g.kind == MissionKind::Wafer ||
          g.kind == MissionKind::Jam || IsFoodKind(g.kind))
        continue;
      GetMissionTargetBoards(g.kind, L);
    }
  if (L.empty()) {
    bool bottleGoal = false;
    for (const MissionInfo& g : goals) bottleGoal |= g.kind == MissionKind::Bottle;
    // Keys are tried even without a Bottle goal. With such a goal, either the loop above has
    // already searched for them or its count is used up.
    if (!bottleGoal) GetMissionTargetBoards(MissionKind::Bottle, L);
  }
  if (L.empty())
    for (Board* b : mm->m_ListBoard) {
      if (!b || b->IsItemBrusting || !b->IsNowPanelBrustDestroy()) continue;
      // A cake is added from its Cake_A cell alone; otherwise its parts would be listed again for
      // each of its cells.
      if (!b->IsCakeBoard)
        L.push_back(b);
      else if (b->GetPanel(PanelType::Cake_A))
        GetRemainCakeBoard(b, L);
    }
  // Last resort: cells whose piece can burst now. If there are none, GetFlyTargetBoard returns
  // null and no butterfly is made.
  if (L.empty())
    for (Board* b : mm->m_ListBoard)
      if (b && b->IsNowItemBrust()) L.push_back(b);
  return L;
}

host::Routine AbilityManager::Co_Ability_Butterfly(Board* board, ColorType color, int combine) {
  if (!board) co_return;
  // Chosen before the piece is created, so a board with no target returns without leaving a
  // butterfly behind.
  Board* target = GetFlyTargetBoard(board->IsJamBoard);
  if (!target) co_return;
  Item* piece = board->CreateItem(ItemType::Butterfly, color);
  auto* fly = dynamic_cast<ButterFlyItem*>(piece);
  if (!fly) {
    if (piece) piece->Destroy();
    co_return;
  }
  // Pieces are pooled, so after a wait the pointer alone cannot tell whether this is still the
  // same butterfly; pointer and serial together can.
  const unsigned serial = fly->m_Serial;
  if (fly->m_SpriteRender) fly->m_SpriteRender->SetSortingOrder(6);
  if (EffectPort* fx = EffectPort::Get()) fx->ButterflyEffect(fly->gameObject(), color);
  Sound("butterfly_ready");
  MarkReserved(target, true);
  const bool jam = board->IsJamBoard;

  host::Transform& t = fly->transform();
  const host::Vector3 from = t.position();
  const host::Vector3 to = target->GetBoardPos();
  // From (0, 0) to (3, 4) the distance is 5, so D is 15 and k lies between 1.5 and 2.25. D also
  // sets the start speed and the duration of the scale tween.
  const float D = 3.f * Dist2D(from, to);
  const float k = D * host::Random::Range(0.1f, 0.15f);
  std::vector<host::Vector3> waypoints;
  // A target to the left gives the points right, top, left and then the target; otherwise the loop
  // is mirrored, also when both x are equal.
  if (to.x < from.x)
    waypoints = {{k, 0, 0}, {0, k, 0}, {-k, 0, 0}, to};
  else
    waypoints = {{-k, 0, 0}, {0, k, 0}, {k, 0, 0}, to};

  FlightLook(fly, true);
  t.SetPosition(from + host::Vector3(0, 0, -1));
  t.SetLocalEulerAngles({0, 0, 30});
  t.SetLocalScale({1.4f, 1.4f, 0});
  host::DOScale(t, 1.f, D);

  co_await Co_ButterflyMoveTarget(waypoints, fly, serial, D);

  // Freed before the identity test, because that test can end the routine and would leave the cell
  // reserved.
  MarkReserved(target, false);
  // The piece went back to the pool under us (the stage ended): nothing lands.
  if (!Item::IsSame(fly, serial)) co_return;
  host::TweenEngine::KillTarget(fly->gameObject());
  FlightLook(fly, false);
  if (fly->m_SpriteRender) fly->m_SpriteRender->SetSortingOrder(0);
  if (jam) target->JamPanelCreate(0);
  switch (combine) {
    case -1:
    case 1:
    case 2:
    case 3:
    case 4:
      // The cell bursts first, then the partner's power fires from it. The null passed to
      // ButterflyLanded means the burst is done and only the piece is left to remove.
      target->Brust(false, 0, true, true);
      if (combine == 2) Ability_LineX(target, color);
      if (combine == 3) Ability_LineY(target, color);
      if (combine == 4) Ability_Cross(target, color);
      ButterflyLanded(nullptr, fly, serial);
      break;
    case 5:
      // Reserved again because the mark was cleared after the flight. The bomb's callback frees
      // the cell, bursts it and removes the piece, which is kept until then because Ability_Bomb
      // is given it.
      MarkReserved(target, true);
      Ability_Bomb(target, fly, 1, [this, target, fly, serial] { ButterflyLanded(target, fly, serial); });
      break;
    default: break;
  }
  co_await host::NextFrame();
}

void AbilityManager::ButterflyLanded(Board* target, Item* butterfly, unsigned serial) {
  if (target) {
    // Freeing and bursting the cell do not depend on the piece, so they happen even if it is
    // already gone; the serial test guards only what follows.
    MarkReserved(target, false);
    target->Brust(false, 0, true, true);
  }
  if (!Item::IsSame(butterfly, serial)) return;
  // Centred before Destroy, so the pooled piece does not carry an offset into its next use.
  ResetRot(dynamic_cast<ButterFlyItem*>(butterfly));
  butterfly->Destroy();
}

// Steers to one waypoint after another: each frame the butterfly moves along its own up direction,
// then turns part of the way to the goal, which gives curves instead of straight legs. It also
// returns early when the piece is no longer the one launched, so the caller has to test the serial
// again.
host::Routine AbilityManager::Co_ButterflyMoveTarget(std::vector<host::Vector3> waypoints, Item* butterfly,
                                                     unsigned serial, float D) {
  constexpr float n = 4;
  float radius = 1.8f;
  float speed = host::Random::Range(0.2f, 0.5f) * D;
  float turn = 5.f;
  float elapsed = 0;
  host::Transform& t = butterfly->transform();
  host::DORotate(t, {0, 0, -180}, 0.6f, host::RotateMode::FastBeyond360)->SetEase(host::Ease::InBack);
  // Waits as long as the spin tween lasts, because the loop below sets the angle itself and the
  // two would otherwise both write it.
  co_await host::Seconds(0.6f);
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    if (!Item::IsSame(butterfly, serial)) co_return;
    const host::Vector3 goal = waypoints[i];
    float measured = Dist2D(t.position(), goal);
    // Loop points count as reached within 1.8 units, but the target needs 1.0, so the butterfly
    // ends close to the cell it bursts.
    if (i + 1 == waypoints.size()) radius = 1.0f;
    while (measured > radius) {
      if (!Item::IsSame(butterfly, serial)) co_return;
      const host::Vector3 pos = t.position();
      measured = Dist2D(pos, goal);
      const float dt = host::Time::deltaTime();
      elapsed += dt;
      // With n = 4 the two turn steps add 4.4 and 2.0, together 6.4 a second; the two dt steps of
      // speed give 3.6 - 1.2 = 2.4 a second.
      turn += dt * (0.3f * n + 3.2f);
      turn += dt * (3.2f - 0.3f * n);
      speed += dt * (0.2f * n + 2.8f);
      // Added whole each frame, so the speed rises faster and faster: at 60 frames a second it
      // goes from 3 to the cap of 10 in about half a second.
      speed += elapsed;
      speed -= dt * (2.0f - 0.2f * n);
      // The cap also trims long flights: with D = 60 the start speed can be 30, yet the first move
      // is made at 10.
      speed = std::clamp(speed, 3.f, 10.f);
      // Its own up direction, turned about z only.
      const float z = t.localEulerAngles().z * host::Mathf::Deg2Rad;
      const host::Vector3 up{-std::sin(z), std::cos(z), 0};
      t.SetPosition(pos + up * (speed * dt));
      host::Vector3 dir = goal - t.position();
      if (dir.magnitude() <= 0.00001f) dir = {};
      // atan2 measures from the x axis but the butterfly heads along its up axis, hence the 90
      // less: a goal straight to the right gives -90, where up is (1, 0).
      const float wanted = std::atan2(dir.y, dir.x) * host::Mathf::Rad2Deg - 90.f;
      // Spherical interpolation about one axis: the shorter way round, by the clamped fraction.
      const float current = t.localEulerAngles().z;
      // From 350 to 10 the raw difference is -340; adding 360 makes it a turn of 20 degrees
      // instead of nearly a full circle back.
      float delta = std::fmod(wanted - current, 360.f);
      if (delta > 180.f) delta -= 360.f;
      if (delta < -180.f) delta += 360.f;
      // As turn keeps growing, a larger share of the gap closes each frame, which tightens the
      // curve around a goal. The clamp at 1 keeps a long frame from turning past it.
      t.SetLocalEulerAngles({0, 0, current + delta * std::clamp(dt * turn, 0.f, 1.f)});
      co_await host::NextFrame();
    }
  }
}

void AbilityManager::Ability_ButterflyButterfly(Board* board, ColorType color) {
  // The two cells and colours are taken now: by the time the meeting ends both pieces are gone
  // and the swap statics may name other pieces.
  Board* A = Item::Swap_A && Item::Swap_A->m_Board ? Item::Swap_A->m_Board : board;
  Board* B = Item::Swap_B && Item::Swap_B->m_Board ? Item::Swap_B->m_Board : board;
  if (!A || !B) return;
  const ColorType colorA = A->m_item ? A->m_item->m_Color : color;
  const ColorType colorB = B->m_item ? B->m_item->m_Color : color;
  A->CombineBrust(ItemType::None);
  B->CombineBrust(ItemType::None);
  EffectManager* fx = m_EffectMgr ? m_EffectMgr : EffectManager::Instance();
  ButterflyCombineEffect* meet = fx ? fx->BfCombineEffect() : nullptr;
  if (!meet) {
    LaunchButterflies(B, colorA, colorB);
    return;
  }
  StartCoroutine(Counted(meet->SetInfo(A, B, [this, B, colorA, colorB] { LaunchButterflies(B, colorA, colorB); })));
}

void AbilityManager::LaunchButterflies(Board* from, ColorType first, ColorType second) {
  StartCoroutine(Counted(Co_Ability_Butterfly(from, first, 1)));
  StartCoroutine(Counted(Co_Ability_Butterfly(from, first, 1)));
  StartCoroutine(Counted(Co_Ability_Butterfly(from, second, 1)));
}
