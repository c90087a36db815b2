#include "editor/DropEBoard.h"

#include "editor/Comp.h"

DropEBoard::DropEBoard() {
  Drop_U_.sprite = "editor_drop_up";
  Drop_D_.sprite = "editor_drop_down";
  Drop_L_.sprite = "editor_drop_left";
  Drop_R_.sprite = "editor_drop_right";
  Drop_Last_.sprite = "editor_drop_last";
}

void DropEBoard::SetDropImage(const DropComp* entry) {
  if (entry) SetDropImage(entry->m_DropDir);
}

void DropEBoard::SetDropImage(DROP_DIR direction) {
  switch (direction) {
    case DROP_DIR::U: Drop_D_.shown = true; break;
    case DROP_DIR::D: Drop_U_.shown = true; break;
    case DROP_DIR::L: Drop_R_.shown = true; break;
    case DROP_DIR::R: Drop_L_.shown = true; break;
    case DROP_DIR::List: Drop_Last_.shown = true; break;
  }
}

void DropEBoard::DeleteDropImage() {
  for (EPicture* p : {&Drop_U_, &Drop_D_, &Drop_L_, &Drop_R_, &Drop_Last_}) p->shown = false;
}

std::vector<DROP_DIR> DropEBoard::DropComps() const {
  std::vector<DROP_DIR> out;
  if (Drop_U_.shown) out.push_back(DROP_DIR::D);
  if (Drop_D_.shown) out.push_back(DROP_DIR::U);
  if (Drop_L_.shown) out.push_back(DROP_DIR::R);
  if (Drop_R_.shown) out.push_back(DROP_DIR::L);
  if (Drop_Last_.shown) out.push_back(DROP_DIR::List);
  if (out.empty()) out.push_back(DROP_DIR::U);
  return out;
}
