/*
 * Moves one piece in a straight line towards a cell, frame by frame, carrying its speed over
 * between segments. Co_ItemDrop grows one of two speeds, chosen by CreateDrop, steps the
 * transform, and at the end either keeps the state for a further segment or resets it through
 * Init. Speeds and growths come from ItemManager, with fixed fallbacks while there is none.
 */
#include "board/pieces/ItemDrop.h"

#include <algorithm>

#include "board/cells/Board.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemManager.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "services/SoundManager.h"

namespace {
constexpr float kSqrt2 = 1.4142135f;

const ItemManager* Speeds() { return ItemManager::Instance(); }
}  // namespace

ItemDrop::ItemDrop() { Init(); }

void ItemDrop::Init() {
  const ItemManager* m = Speeds();
  C_Speed = m ? m->CreateStartSpeed : 0.f;
  E_Speed = m ? m->ExistStartSpeed : 0.5f;
  Accel = 0;
  CreateDrop = false;
  FirstBoardDrop = true;
}

void ItemDrop::Copy(const ItemDrop& ida) {
  C_Speed = ida.C_Speed;
  E_Speed = ida.E_Speed;
  Accel = ida.Accel;
  CreateDrop = ida.CreateDrop;
  FirstBoardDrop = ida.FirstBoardDrop;
}

// One-sided, so a frame that oversteps the target still counts: with U, a fall to y 0.28 that
// lands on 0.25 has arrived, since 0.28 >= 0.25.
bool ItemDrop::Arrive(DROP_DIR drop_Dir, host::Vector3 position, host::Vector3 des) {
  switch (drop_Dir) {
    case DROP_DIR::U: return des.y >= position.y;
    case DROP_DIR::D: return des.y <= position.y;
    case DROP_DIR::L: return des.x <= position.x;
    case DROP_DIR::R: return des.x >= position.x;
    default: return false;
  }
}

host::Routine ItemDrop::Co_ItemDrop(Item* item, host::Vector3 des, bool Create, bool side, Board* bd,
                                    std::function<void()> onComplete, DROP_DIR drop_Dir) {
  const ItemManager* m = Speeds();
  const float createAccel = m ? m->CreateAccel : 0.03f;
  const float existAccel = m ? m->ExistAccel : 0.06f;
  const float maxSpeed = m ? m->MaxSpeed : 20.f;
  if (Create) CreateDrop = true;
  host::Transform& t = item->transform();
  host::Vector3 dir = des - t.position();
  const float length = dir.magnitude();
  dir = length > 0.00001f ? dir / length : host::Vector3::zero();
  for (;;) {
    float speed;
    if (CreateDrop) {
      // Accel itself grows, so from 0 with a growth of 0.03 the speed runs 0.03, 0.09, 0.18. A
      // diagonal step scales the growth, not the speed.
      Accel += side ? createAccel * kSqrt2 : createAccel;
      C_Speed = std::min(C_Speed + Accel, maxSpeed);
      speed = C_Speed;
    } else if (FirstBoardDrop) {
      Accel += side ? existAccel * kSqrt2 : existAccel;
      E_Speed = std::min(E_Speed + Accel, maxSpeed);
      speed = E_Speed;
    } else {
      // After the first segment the speed gains a constant amount per frame and Accel stays out of
      // it.
      E_Speed = std::min(E_Speed + existAccel, maxSpeed);
      speed = E_Speed;
    }
    const host::Vector3 p = t.position() + dir * (host::Time::deltaTime() * speed);
    t.SetPosition(p);
    const float distance = host::Vector3::Distance(p, des);
    // A target more than 10 units away ends the segment at once, and the piece is then put on it.
    if (Arrive(drop_Dir, p, des) || distance > 10.f || (!bd && distance <= 0.2f)) break;
    co_await host::NextFrame();
  }
  host::Vector3 end = des;
  // The rainbow keeps its own depth and takes only x and y from the target.
  if (item->m_ItemType == ItemType::Rainbow) end.z = t.position().z;
  t.SetPosition(end);
  if (!bd) {
    Init();
  } else if (bd->CheckLastDrop()) {
    SoundManager::Instance()->PlayEffect("drop", false, 0.5f, 3.f);
    item->ListDropAnim(drop_Dir);
    Init();
  } else {
    FirstBoardDrop = false;
    if (CreateDrop) {
      // A spawned piece loses its built-up speed as soon as one cell in the gravity reference
      // holds a piece.
      for (Board* feeder : bd->GravityReference())
        if (feeder->m_item) {
          Init();
          break;
        }
    }
  }
  // Runs last, so a callback that starts the next segment finds the state already settled.
  if (onComplete) onComplete();
}
