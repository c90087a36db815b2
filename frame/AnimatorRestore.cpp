/*
 * Awake finds the animator, then OnEnable replays its state and times the hand-back.
 */
#include "frame/AnimatorRestore.h"

void AnimatorRestore::Awake() { m_Animator = GetComponent<host::Animator>(); }

void AnimatorRestore::OnEnable() {
  if (!m_Animator) return;
  m_AnimStateInfo = m_Animator->GetCurrentAnimatorStateInfo(0);
  // A state without a name schedules no hand-back.
  if (m_AnimStateInfo.name.empty()) return;
  m_Animator->Play(m_AnimStateInfo.name, 0, 0);
  SetRestoreTime(m_AnimStateInfo.length);
}
