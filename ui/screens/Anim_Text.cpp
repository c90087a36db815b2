#include "ui/screens/Anim_Text.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/view/Animator.h"
#include "host/widgets/UISprite.h"

void Anim_Text::Awake() {
  m_UISpr = GetComponent<host::UISprite>();
  if (!m_UISpr) m_UISpr = GetComponentInChildren<host::UISprite>(true);
  m_Anim = GetComponent<host::Animator>();
  if (!m_Anim) m_Anim = GetComponentInChildren<host::Animator>(true);
}

void Anim_Text::SetSprite(const std::string& name) {
  if (host::UISprite* sprite = m_UISpr.get()) {
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
  }
  float length = 0;
  if (host::Animator* ani = m_Anim.get()) {
    const std::string state = ani->GetCurrentAnimatorStateInfo().name;
    ani->Play(state, -1, 0);
    length = ani->GetCurrentAnimatorStateInfo().length;
  }
  CancelInvoke();
  Invoke([this] {
    if (ObjectPool* pool = ObjectPool::Instance())
      pool->Restore(gameObject());
    else
      gameObject()->SetActive(false);
  }, length);
}
