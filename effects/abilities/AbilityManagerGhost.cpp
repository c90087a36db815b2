#include <algorithm>

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/GhostItem.h"
#include "board/pieces/NormalItem.h"
#include "effects/abilities/AbilityManager.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

void AbilityManager::Ability_Ghost(Board* board, Callback complete, bool iscombine) {
  StartCoroutine(Counted(Co_Ability_Ghost(board, std::move(complete), iscombine)));
}

host::Routine AbilityManager::Co_Ability_Ghost(Board* cell, Callback complete, bool iscombine) {
  MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance();
  if (!mm || !cell) {
    if (complete) complete();
    co_return;
  }
  mm->SpecialEffect = true;
  if (iscombine) {
    // Swap_B's cell is tried first; if that is this very cell, going by its coordinates, the
    // partner must be Swap_A's.
    Board* partner = Item::Swap_B ? Item::Swap_B->m_Board : nullptr;
    if (partner && partner->X == cell->X && partner->Y == cell->Y)
      partner = Item::Swap_A ? Item::Swap_A->m_Board : nullptr;
    if (partner) partner->Brust(false, 0, true, true);
  }
  auto* ghost = dynamic_cast<GhostItem*>(cell->m_item);
  host::Ref<GhostItem> ref(ghost);
  // Pieces are reused, so the pointer alone can't prove after the wait that this is still the same
  // ghost.
  const unsigned serial = ghost ? ghost->m_Serial : 0;
  if (mm->FocusContainsItem<GhostItem>()) mm->FocusInit();
  if (ghost) {
    ghost->ActiveEffect(true);
    host::Vector3 p = ghost->transform().position();
    p.z -= 2.5f;
    ghost->transform().SetPosition(p);
    if (ghost->m_SpriteRender) host::DOScale(ghost->m_SpriteRender->transform(), 2.5f, 0.3f);
    if (EffectPort* fx = EffectPort::Get()) fx->GetGhostBurstEffect(p.x, p.y + 0.5f, p.z);
  }
  MatchHooks::Sound("ghost_sound", 0.6f);
  co_await host::Seconds(0.6f);

  MatchHooks::Sound("ghost_sound", 0.6f);
  std::vector<Board*> candidates;
  for (Board* b : mm->m_ListBoard) {
    MatchHooks::Sound("ghost_sound", 0.6f);
    // A cell mid-burst or mid-fall would swallow the new bomb unfired at its burst's end.
    if (b && b->m_item && dynamic_cast<NormalItem*>(b->m_item) && !b->IsItemBrusting && !b->IsDropAnim)
      candidates.push_back(b);
  }
  std::vector<Board*> chosen;
  // Up to three candidates are all taken. From four on, repeated draws are thrown away until three
  // different cells are found.
  if (candidates.size() < 4) {
    chosen = candidates;
  } else {
    while (chosen.size() < 3) {
      Board* b = candidates[host::Random::Range(0, static_cast<int>(candidates.size()))];
      if (std::find(chosen.begin(), chosen.end(), b) == chosen.end()) chosen.push_back(b);
    }
  }
  const bool live = ref && Item::IsSame(ref.get(), serial);
  // The ghost is touched only while live holds; one test is enough because nothing waits between
  // it and the loop.
  for (std::size_t i = 0; live && i < chosen.size() && i < ghost->ParticleObjs.size(); ++i) {
    host::GameObject* particle = ghost->ParticleObjs[i];
    particle->SetActive(true);
    host::DOMove(particle->transform(), chosen[i]->m_item->transform().position(), 0.f);
  }
  const bool jam = cell->IsJamBoard;
  for (Board* b : chosen) {
    b->GenItem(ItemType::Bomb, ColorType::Rnd, false, false);
    b->Brust(false, 0.3f, true, false);
    if (jam) b->JamPanelCreate(0.8f);
  }
  co_await host::Seconds(0.8f);
  if (complete) complete();
  mm->SpecialEffect = false;
}
