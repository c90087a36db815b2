#include "ui/screens/UIBlock.h"

#include "board/flow/MatchManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Camera.h"
#include "host/widgets/UIWidget.h"

namespace {

// A play-field height in the UI camera's world.
float ToDisplayY(float fieldY) {
  const host::Camera* field = host::Camera::main();
  const host::Camera* ui = host::Camera::ui();
  if (!field || !ui) return fieldY;
  return ui->ScreenToWorldPoint(field->WorldToScreenPoint({0, fieldY, 0})).y;
}

void Place(host::UIWidget* sprite, float y, float sign) {
  if (!sprite) return;
  host::Transform& t = sprite->transform();
  t.SetPosition({0, y, t.position().z});
  host::Vector3 local = t.localPosition();
  local.y += sign * static_cast<float>(sprite->height()) / 2;
  t.SetLocalPosition(local);
}

}  // namespace

void UIBlock::OnEnable() {
  const MatchManager* match = MatchManager::Instance();
  if (!match || !match->m_gameField) return;
  const float f = match->m_gameField->transform().position().y;
  const float top = f + kCell / 2 - static_cast<float>(match->TopEmptyCnt) * kCell;
  const float bottom = f + kCell / 2 - 9 * kCell + static_cast<float>(match->BottomEmptyCnt) * kCell;
  Place(Top_spr.get(), ToDisplayY(top), 1);
  Place(Bottom_spr.get(), ToDisplayY(bottom), -1);
}
