#pragma once
// ParticleManager: the particle systems of one pooled effect copy. Playing it at a position stops its
// systems, moves it there (z plus the offset), picks each system's sheet frame from the texture index,
// plays them and hands the copy back to the pool once the longest system is over. The tinted forms
// replace the start colour's red, green and blue and keep each system's own alpha.

#include <vector>

#include "host/core/Component.h"

namespace host {
class ParticleSystem;
}

class ParticleManager : public host::Component {
 public:
  // The systems played; empty entries are skipped.
  std::vector<host::ParticleSystem*> m_ListParticle;
  bool m_One_MatSystem = true;
  int m_ImageTotalCnt = 0;
  int m_ImageBundleCnt = 0;
  bool m_ImageRandom = false;
  int m_ImageRandomCnt = 0;
  // Seconds after playing at which the copy returns to the pool.
  float DestroyItem = 0;
  float particletime = 0;
  // The system being changed and the last frame value set.
  host::ParticleSystem* tex = nullptr;
  host::ParticleSystem* Main = nullptr;
  float constant = 0;

  void Play(float x, float y, float z, int index, float zOffset);
  void Play(float x, float y, float z, float r, float g, float b, float a, float zOffset);
  void Play(float x, float y, float z, const std::vector<host::Color>* colors, float zOffset);
  void Play();
  void Stop();
  void OneMatSystem(int index);
  // Measures the lifetime and schedules the return.
  void ParticleDestroy();
  void SetShapeBox(float x, float y, float z);
  void Restore();
  // Returns the copy after `seconds` instead (an effect its caller times).
  void RestoreAfter(float seconds);
  // Seconds left until the return; below zero when none is scheduled.
  float returnIn() const { return m_ReturnIn; }
  // Set when the copy went out with the object it hangs under rather than by its own return.
  bool m_Orphaned = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Move(float x, float y, float z);
  void Tint(float r, float g, float b);
  float m_ReturnIn = -1;
};
