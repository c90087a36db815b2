#include "effects/fx/PlayAni.h"

#include "host/core/GameObject.h"
#include "host/view/Animator.h"

std::string_view PlayAni::FlagName(AniPlay play) {
  switch (play) {
    case AniPlay::Smile: return "Smile";
    case AniPlay::Cry: return "Cry";
    case AniPlay::Win: return "Win";
    default: return "Idle";
  }
}

void PlayAni::Awake() {
  if (!animator) animator = GetComponent<host::Animator>();
  m_startPlay = m_Play;
}

void PlayAni::OnEnable() {
  if (m_Play != AniPlay::Idle) SetFlag(m_Play, true);
}

void PlayAni::SetFlag(AniPlay play, bool on) {
  if (animator) animator->SetBool(FlagName(play), on);
}

void PlayAni::StartAni(AniPlay play) {
  if (play == AniPlay::Idle) {
    SetFlag(m_Play, false);
    m_Play = AniPlay::Idle;
    return;
  }
  if (m_Play != AniPlay::Idle) SetFlag(m_Play, false);
  m_Play = play;
  SetFlag(play, true);
}

void PlayAni::StartAniNoLoop(AniPlay play) {
  if (play == AniPlay::Idle || play == m_Play) return;
  StartAni(play);
  const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.f;
  StartCoroutine(Co_BackToIdle(length));
}

host::Routine PlayAni::Co_BackToIdle(float seconds) {
  co_await host::Seconds(seconds);
  SetFlag(m_Play, false);
  m_Play = AniPlay::Idle;
}
