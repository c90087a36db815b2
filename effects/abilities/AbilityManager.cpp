#include "effects/abilities/AbilityManager.h"

#include "board/cells/Board.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/layers/S_TreePanel.h"
#include "board/pieces/Item.h"
#include "board/pieces/SpiralItem.h"
#include "effects/fx/EffectManager.h"
#include "host/core/Random.h"

void AbilityManager::Awake() {
  // The first manager to wake stays the singleton while the port goes to the latest one, so
  // OnDestroy tests each separately and clears only what still points here.
  if (!instance) instance = this;
  port_ = this;
}

void AbilityManager::Start() {
  m_MatchMgr = MatchManager::Instance();
  m_EffectMgr = EffectManager::Instance();
}

void AbilityManager::OnDestroy() {
  if (port_ == this) port_ = nullptr;
  if (instance.get() == this) instance = nullptr;
}

host::Routine AbilityManager::Counted(host::Routine routine) {
  struct Hold {
    int& count;
    explicit Hold(int& c) : count(c) { ++count; }
    ~Hold() { count = count > 0 ? count - 1 : 0; }
  } hold(m_Running);
  co_await std::move(routine);
}

void AbilityManager::StageReset() {
  // A booster copies this count before it waits and ends if it differs on waking;
  // StopAllCoroutines does not reach routines started on another object.
  ++m_StageRun;
  StopAllCoroutines();
}

namespace {

// A beam ends right after a spiral piece or a tree cell.
bool StopsBeam(const Board* cell) {
  return dynamic_cast<const SpiralItem*>(cell->m_item) != nullptr || cell->GetPanel<S_TreePanel>() != nullptr;
}

bool IsStraight(SQR_DIR dir) {
  return dir == SQR_DIR::TOP || dir == SQR_DIR::BOTTOM || dir == SQR_DIR::LEFT || dir == SQR_DIR::RIGHT;
}

bool IsDiagonal(SQR_DIR dir) {
  return dir == SQR_DIR::TOPLEFT || dir == SQR_DIR::TOPRIGHT || dir == SQR_DIR::BOTTOMLEFT ||
         dir == SQR_DIR::BOTTOMRIGHT;
}

}  // namespace

host::Routine AbilityManager::Shot_Dir(Board* start, SQR_DIR dir, bool jam, float time) {
  if (!start) co_return;
  // Cells are scene objects that live as long as the board, so the ray may be held across waits.
  for (Board* cell : start->GetBoardDir(dir, 0)) {
    cell->Brust(true, 0, true, false);
    // Tested after the burst, so the blocking cell is hit too, but the beam ends before making jam
    // there.
    if (StopsBeam(cell)) co_return;
    jam = cell->JamPanelCreateCountinue(jam);
    co_await host::Seconds(time + 0.1f);
  }
}

host::Routine AbilityManager::BigShot_Dir(Board* start, SQR_DIR dir, bool jam, bool isSkip) {
  if (!start) co_return;
  const bool straight = IsStraight(dir);
  if (!straight && !IsDiagonal(dir)) co_return;
  bool first = true;
  for (Board* cell : start->GetBoardDir(dir, 0)) {
    cell->Brust(true, 0, true, false);
    if (StopsBeam(cell)) co_return;
    jam = cell->JamPanelCreateCountinue(jam);
    if (straight) {
      if (first)
        co_await host::NextFrame();
      else if (!isSkip)
        co_await host::Seconds(0.1f);
    } else if (!isSkip) {
      // Without isSkip a diagonal beam bursts its cells at 0, 0.06, 0.16 and 0.26 s.
      co_await host::Seconds(first ? 0.06f : 0.1f);
    }
    first = false;
  }
}

host::Routine AbilityManager::Co_Shake(float power) {
  // Offsets are taken from each piece's cell: the pieces hang under the play field, not their cell.
  auto place = [this](float x, float y) {
    MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance();
    if (!mm) return;
    for (Board* b : mm->m_ListBoard) {
      if (!b->m_item) continue;
      host::Transform& t = b->m_item->transform();
      const host::Vector3 cell = b->GetBoardPos();
      t.SetPosition({cell.x + x, cell.y + y, t.position().z});
    }
  };
  auto offset = [power] {
    const float v = host::Random::Range(0.02f, power);
    return host::Random::Range(0, 2) == 0 ? v : -v;
  };
  for (int count = 0; count < 6; ++count) {
    const float x = offset();
    const float y = offset();
    place(x, y);
    co_await host::NextFrame();
  }
  // Puts the pieces back on their cells; without this they would keep the sixth offset.
  place(0, 0);
}

std::vector<std::vector<Board*>> AbilityManager::Rings(const Board* center, int from, int to) {
  std::vector<std::vector<Board*>> rings;
  if (!center) return rings;
  // Keeping empty rings leaves ring k at index k - from: for 2 to 4, ring 3 is at index 1.
  for (int k = from; k <= to; ++k) rings.push_back(center->GetBoardAround(k, true));
  return rings;
}

void AbilityManager::BrustGroup(const std::vector<Board*>& cells, bool jam) {
  for (Board* cell : cells) {
    cell->Brust(true, 0, true, false);
    if (jam) cell->JamPanelCreate(0);
  }
}

void AbilityManager::MarkReserved(Board* cell, bool reserved) {
  if (!cell) return;
  cell->IsItemBrusting = reserved;
  cell->IsPanelBrusting = reserved;
  cell->IsDropAnim = reserved;
}

void AbilityManager::Sound(std::string_view clip) {
  const float volume = clip == "rainXrain" || clip == "rainXrain_01" ? 1.f : 0.6f;
  MatchHooks::Sound(clip, volume);
}
