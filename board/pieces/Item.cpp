#include "board/pieces/Item.h"

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/ZerevOzu.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteRenderer.h"

int Item::GetDestoryScore(bool combo) {
  (void)combo;
  return DestoryScore;
}

void Item::Awake() { m_SpriteRender = GetComponentInChildren<host::SpriteRenderer>(true); }

void Item::Init(Board* board, ItemType type, ColorType color) {
  m_MatchMgr = MatchManager::Instance();
  SetVisible(true);
  m_Board = board;
  m_Conbinetype = ItemType::None;
  m_WarpPassCount = 0;
  m_ItemDestoryTime = 0.25f;
  m_MissionApplied = false;
  m_BrustEffect = m_BrustScore = m_BrustArround = m_BrustSound = true;
  // A creation tween killed by the pool would otherwise leave the flag set and the piece could
  // never fall again.
  m_CreateAnim = false;
  m_ItemType = type;
  // Raised before it is stored, so the first piece gets 1 and the default 0 never belongs to an
  // initialised piece.
  m_Serial = ++nextSerial_;
  m_ItemDrop.Init();
  transform().SetLocalScale(host::Vector3::one());
  // Ends routines of the former use, which would otherwise go on working on the new piece.
  StopAllCoroutines();
  if (color == ColorType::Rnd) {
    SetColorRandom();
  } else {
    m_Color = color;
    // Colours count from 1 and pictures from 0, so colour value 3 shows picture 2. None has no
    // picture of its own and leaves the sprite as it is.
    if (color != ColorType::None) SetSprite(static_cast<int>(color) - 1);
  }
}

void Item::Copy(Item* item) { (void)item; }
// The default drops the completion without calling it, so a kind whose caller waits for the end
// must override this.
void Item::Brust(Callback Complete) { (void)Complete; }
void Item::Take(Callback Complete) { (void)Complete; }
bool Item::CheckCombine(ItemType combinetype) {
  (void)combinetype;
  return false;
}
void Item::CombineBrust(ItemType combinetype, Callback Complete) {
  (void)Complete;
  m_Conbinetype = combinetype;
}
void Item::MissionApply() { m_MissionApplied = true; }

void Item::Destroy() {
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}

void Item::SetSprite(int index) {
  // An index outside the kind's list is ignored and the present picture stays.
  if (index < 0 || index >= static_cast<int>(List_KindSprite.size()) || !m_SpriteRender) return;
  m_SpriteRender->SetSprite(List_KindSprite[index]);
}

void Item::SetVisible(bool visible) {
  if (m_SpriteRender) m_SpriteRender->gameObject()->SetActive(visible);
}

void Item::SetColor(ColorType color) {
  m_Color = color;
  if (color != ColorType::None) SetSprite(static_cast<int>(color) - 1);
}

ColorType Item::GetRandomColor() {
  MatchManager* mm = MatchManager::Instance();
  return mm ? mm->GetRandomColor() : ColorType::None;
}

ColorType Item::GetRandomOtherColor() {
  // Bounded: a stage of one colour would otherwise never end the loop.
  ColorType c = GetRandomColor();
  // The draw above counts as the first, so at most 99 more follow.
  for (int draws = 1; c == m_Color && draws < 100; ++draws) c = GetRandomColor();
  return c;
}

void Item::SetColorRandom() { SetColor(GetRandomColor()); }
void Item::SetColorRandomOther() { SetColor(GetRandomOtherColor()); }

bool Item::CheackNeighbor(Item* _item) {
  if (!m_Board || !_item) return false;
  for (SQR_DIR d : {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT}) {
    // The cell next door can be null at the board's edge. Diagonal cells are not looked at, so a
    // swap is only ever along a row or column.
    Board* n = (*m_Board)[d];
    if (n && n->m_item == _item) return true;
  }
  return false;
}

host::Routine Item::DropAnim(host::Vector3 des, bool Create, bool side, Board* bd, Callback onComplete,
                             DROP_DIR drop_Dir) {
  const unsigned serial = m_Serial;
  // Waits without a step of its own each frame: the wait is asked at the same point of the frame.
  if (m_CreateAnim) {
    co_await host::While([this, serial] { return IsSame(this, serial) && m_CreateAnim; });
    if (!IsSame(this, serial)) co_return;
  }
  if (!gameObject()->activeInHierarchy()) co_return;
  StartCoroutine(m_ItemDrop.Co_ItemDrop(this, des, Create, side, bd, std::move(onComplete), drop_Dir));
}

void Item::StartDrop(host::Component& by, host::Vector3 des, bool Create, bool side, Board* bd, Callback onComplete,
                     DROP_DIR drop_Dir) {
  const host::GameObject* owner = by.gameObject();
  if (!m_CreateAnim && owner && owner->activeInHierarchy() && gameObject()->activeInHierarchy()) {
    StartCoroutine(m_ItemDrop.Co_ItemDrop(this, des, Create, side, bd, std::move(onComplete), drop_Dir));
    return;
  }
  by.StartCoroutine(DropAnim(des, Create, side, bd, std::move(onComplete), drop_Dir));
}

void Item::SetDestroyTime(float DestoryTime, bool bBust) {
  // One switch sets score, sound and effect together; m_BrustArround keeps its value.
  m_BrustScore = m_BrustSound = m_BrustEffect = bBust;
  m_ItemDestoryTime = DestoryTime;
}

bool Item::IsSame(const Item* item, unsigned serial) {
  // Both tests are needed: a copy back in the pool may still hold its old serial, and a reused one
  // is active under a new serial.
  return item && item->gameObject()->activeInHierarchy() && item->m_Serial == serial;
}

bool Item::InputOpen() const {
  const MatchManager* mm = MatchManager::Instance();
  return mm && mm->m_MatchState == MatchState::Playing && mm->m_StepType == StepType::Wait;
}

static void TutorialHook() {
  // Both hooks are optional, and the second is called only while the first reports a tutorial.
  if (BoardHooks::IsTutorial && BoardHooks::IsTutorial() && BoardHooks::TutorialNext) BoardHooks::TutorialNext();
}

void Item::OnPointerDown(const host::PointerEvent& e) {
  (void)e;
  if (!InputOpen()) return;
  OnClickItem.Invoke(this);
  // InputOpen has already found the controller, so Instance() needs no null test here.
  switch (MatchManager::Instance()->m_TouchState) {
    case TouchState::Switching:
      Swap_A = this;
      SwitchingTouch = false;
      // Arms the drag: the first neighbour entered after this press starts the swap.
      SwitchStart = true;
      break;
    case TouchState::CashItemUse:
      if (BoardHooks::CashItemUse) BoardHooks::CashItemUse(m_Board);
      TutorialHook();
      break;
    case TouchState::ZerevOzuDrop:
      Swap_A = this;
      SwitchingTouch = false;
      TutorialHook();
      break;
    case TouchState::NotTouch: break;
  }
}

void Item::OnPointerEnter(const host::PointerEvent& e) {
  (void)e;
  if (!InputOpen()) return;
  MatchManager* mm = MatchManager::Instance();
  switch (mm->m_TouchState) {
    case TouchState::Switching:
      // The piece entered must touch Swap_A by a side; otherwise the drag stays armed and a later
      // neighbour can still complete it.
      if (SwitchStart && Swap_A != this && Swap_A && Swap_A->CheackNeighbor(this)) {
        Swap_B = this;
        SwitchingTouch = true;
        // Disarmed before the controller is called, so one press gives at most one swap however
        // many pieces the pointer crosses.
        SwitchStart = false;
        mm->Switching(Swap_A, Swap_B);
      }
      break;
    case TouchState::ZerevOzuDrop:
      // No neighbour test here: the target may be any other piece, and the last one entered before
      // release wins.
      if (Swap_A != this) {
        Swap_B = this;
        SwitchingTouch = true;
      }
      break;
    default: break;
  }
}

void Item::OnPointerUp(const host::PointerEvent& e) {
  (void)e;
  if (!InputOpen()) return;
  switch (MatchManager::Instance()->m_TouchState) {
    case TouchState::ZerevOzuDrop: ZerevOzu::ZerevOzuDrop(m_Board, false); break;
    // Released without a swap: disarm, so that merely passing over a neighbour later does not
    // start one.
    case TouchState::Switching: SwitchStart = false; break;
    default: break;
  }
}
