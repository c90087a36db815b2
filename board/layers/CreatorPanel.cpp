/*
 * Spins the creator's handle on each AddAction; without a handle child nothing happens.
 */
#include "board/layers/CreatorPanel.h"

#include "host/core/GameObject.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

void CreatorPanel::Awake() {
  Panel::Awake();
  if (host::Transform* h = transform().Find("handle"))
    sr_handle = h->gameObject()->GetComponent<host::SpriteRenderer>();
}

void CreatorPanel::AddAction() {
  if (!sr_handle) return;
  host::Transform& t = sr_handle->transform();
  // FastBeyond360 keeps the full -360 turn, which a shortest-path rotation would reduce to no
  // movement.
  host::DOLocalRotate(t, rotation, 0.5f, host::RotateMode::FastBeyond360)
      ->SetEase(host::Ease::OutQuart)
      ->OnComplete([&t] { t.SetLocalEulerAngles(host::Vector3::zero()); });
}
