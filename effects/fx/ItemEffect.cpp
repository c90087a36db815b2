#include "effects/fx/ItemEffect.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/ParticleSystem.h"

void ItemEffect::Awake() {
  for (host::ParticleSystem* ps : gameObject()->GetComponentsInChildren<host::ParticleSystem>(true)) {
    const std::string& n = ps->gameObject()->name();
    if (n == "Shine") Shine = ps;
    if (n == "Ring") Ring = ps;
    if (n == "Powder") Powder = ps;
    if (n == "Flash") Flash = ps;
  }
}

void ItemEffect::Reset(float x, float y, float z) {
  transform().SetPosition({x, y, z});
  for (host::ParticleSystem* ps : {Shine, Ring, Powder, Flash})
    if (ps) {
      ps->Stop(false);
      ps->Clear(false);
    }
}

void ItemEffect::SwitchEffect(float x, float y, float z) {
  Reset(x, y, z);
  if (Shine) Shine->Play(false);
  m_ReturnIn = 1.f;
}

void ItemEffect::SwitchEffect(host::GameObject* target) {
  if (!target) return;
  const host::Vector3 p = target->transform().position();
  SwitchEffect(p.x, p.y, p.z - 1);
}

void ItemEffect::DefaultBrustEffect(float x, float y, float z, int flags) {
  (void)z;
  Reset(x, y, -1);
  if (Ring) {
    Ring->SetStartSize(1.2f);
    Ring->Play(false);
  }
  if (Powder && (flags & 1)) Powder->Play(false);
  if (Flash && (flags & 2)) Flash->Play(false);
  m_ReturnIn = 1.5f;
}

void ItemEffect::Restore() {
  m_ReturnIn = -1;
  if (!gameObject()->activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(gameObject());
}

void ItemEffect::Update() {
  if (m_ReturnIn < 0) return;
  m_ReturnIn -= host::Time::deltaTime();
  if (m_ReturnIn <= 0) Restore();
}
