#include "effects/fx/ParticleManager.h"

#include "frame/ObjectPool.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/ParticleSystem.h"

void ParticleManager::Move(float x, float y, float z) { transform().SetPosition({x, y, z}); }

void ParticleManager::Play(float x, float y, float z, int index, float zOffset) {
  Stop();
  Move(x, y, z + zOffset);
  if (m_One_MatSystem) OneMatSystem(index);
  Play();
  ParticleDestroy();
}

void ParticleManager::Tint(float r, float g, float b) {
  for (host::ParticleSystem* ps : m_ListParticle) {
    if (!ps) continue;
    Main = ps;
    const host::Color c = ps->startColor();
    ps->SetStartColor({r, g, b, c.a});
  }
}

void ParticleManager::Play(float x, float y, float z, float r, float g, float b, float a, float zOffset) {
  (void)a;
  Stop();
  Move(x, y, z + zOffset);
  if (m_ListParticle.empty()) Util::Debug::LogError("No EffectManager Setting : " + gameObject()->name());
  Tint(r, g, b);
  Play();
  ParticleDestroy();
}

void ParticleManager::Play(float x, float y, float z, const std::vector<host::Color>* colors, float zOffset) {
  if (!colors) return;
  Stop();
  Move(x, y, z + zOffset);
  if (m_ListParticle.empty()) Util::Debug::LogError("No EffectManager Setting " + gameObject()->name());
  std::size_t next = 0;
  for (host::ParticleSystem* ps : m_ListParticle) {
    if (!ps || colors->empty()) continue;
    const host::Color want = (*colors)[next++ % colors->size()];
    const host::Color c = ps->startColor();
    ps->SetStartColor({want.r, want.g, want.b, c.a});
  }
  Play();
  ParticleDestroy();
}

void ParticleManager::Play() {
  for (host::ParticleSystem* ps : m_ListParticle)
    if (ps) ps->Play(false);
}

void ParticleManager::Stop() {
  for (host::ParticleSystem* ps : m_ListParticle)
    if (ps) {
      ps->Stop(false);
      ps->Clear(false);
    }
}

void ParticleManager::OneMatSystem(int index) {
  if (m_ListParticle.empty() || m_ImageTotalCnt < 1 || m_ImageBundleCnt <= 0) {
    Util::Debug::LogError("EffectManager Setting " + gameObject()->name());
    return;
  }
  const float step = 1.f / static_cast<float>(m_ImageTotalCnt);
  const int base = m_ImageBundleCnt * index;
  int i = 0;
  for (host::ParticleSystem* ps : m_ListParticle) {
    if (!ps) continue;
    tex = ps;
    host::ParticleSystem::TextureSheet& sheet = ps->textureSheet();
    sheet.enabled = true;
    sheet.frames = m_ImageTotalCnt;
    if (m_ImageRandom) {
      const float upper = base + m_ImageRandomCnt > m_ImageTotalCnt
                              ? step * static_cast<float>(base)
                              : step * static_cast<float>(base + m_ImageRandomCnt);
      sheet.randomFrame = true;
      sheet.frameOverTimeMin = step * static_cast<float>(base);
      sheet.frameOverTimeMax = upper;
    } else {
      // Past the sheet the frame is the number i itself (kept; drawing clamps it to the sheet).
      constant = base + i > m_ImageTotalCnt ? static_cast<float>(i) : step * static_cast<float>(base + i);
      sheet.randomFrame = false;
      sheet.frameOverTimeMin = sheet.frameOverTimeMax = constant;
    }
    ++i;
  }
}

void ParticleManager::ParticleDestroy() {
  DestroyItem = 0;
  for (host::ParticleSystem* ps : m_ListParticle) {
    if (!ps) continue;
    const float t = ps->duration() + ps->startLifetime() + ps->startDelay();
    particletime = t;
    if (t > DestroyItem) DestroyItem = t;
  }
  RestoreAfter(DestroyItem);
}

void ParticleManager::RestoreAfter(float seconds) { m_ReturnIn = seconds < 0 ? 0 : seconds; }

void ParticleManager::SetShapeBox(float x, float y, float z) {
  for (host::ParticleSystem* ps : m_ListParticle)
    if (ps) ps->SetShapeScale({x, y, z});
}

void ParticleManager::Restore() {
  m_ReturnIn = -1;
  if (!gameObject()->activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}

void ParticleManager::OnEnable() { m_Orphaned = false; }

void ParticleManager::OnDisable() {
  // Still shown itself: the object it hangs under went; the manager takes the copy back.
  m_Orphaned = gameObject()->activeSelf();
}

void ParticleManager::Update() {
  if (m_ReturnIn < 0) return;
  m_ReturnIn -= host::Time::deltaTime();
  if (m_ReturnIn <= 0) Restore();
}
