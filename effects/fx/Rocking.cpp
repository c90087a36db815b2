#include "effects/fx/Rocking.h"

#include "host/core/GameObject.h"
#include "host/core/TweenShortcuts.h"

void Rocking::Awake() { m_StartPos = transform().localPosition(); }

void Rocking::Start() {
  if (!Terget) Terget = gameObject();
  if (IsLoop) Actor();
}

void Rocking::OnEnable() {
  if (IsLoop) Actor();
}

void Rocking::Actor() {
  if (!gameObject()->activeSelf() || m_IsPlay) return;
  if (!Terget) Terget = gameObject();
  m_IsPlay = true;
  StartCoroutine(Co_Right());
}

void Rocking::Turn(float z) {
  const host::Vector3 own = transform().localEulerAngles();
  host::DOLocalRotate(Terget->transform(), {own.x, own.y, z}, RepeatTime);
}

host::Routine Rocking::Co_Right() {
  co_await host::Seconds(DelayTime);
  co_await host::Seconds(RepeatTime);
  Turn(static_cast<float>(RotateZ_Min));
  StartCoroutine(Co_Left());
}

host::Routine Rocking::Co_Left() {
  co_await host::Seconds(RepeatTime);
  Turn(static_cast<float>(RotateZ_Max));
  if (IsLoop)
    StartCoroutine(Co_Right());
  else
    m_IsPlay = false;
}

void Rocking::OnDisable() {
  if (m_StartPos != host::Vector3::zero()) transform().SetLocalPosition(m_StartPos);
  m_IsPlay = false;
}
