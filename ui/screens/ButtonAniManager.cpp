#include "ui/screens/ButtonAniManager.h"

#include "frame/GameManager.h"
#include "host/view/Animator.h"

void ButtonAniManager::Play(std::string_view state) {
  host::Animator* ani = GetComponent<host::Animator>();
  for (int layer = 0; ani && layer < ani->layerCount(); ++layer)
    if (ani->HasState(state, layer)) {
      ani->Play(state, layer, 0);
      return;
    }
}

void ButtonAniManager::Init() {
  host::Animator* ani = GetComponent<host::Animator>();
  if (!ani) return;
  if (ani->GetBool(kPress)) ani->SetBool(kPress, false);
  if (default_ani)
    Play("Button");
  else if (m_special_ani)
    Play("Button_Special");
  if (button_diplay) Play("Button_Display");
  if (GameManager::Instance() && button_pop) ani->SetBool(kPop, true);
}

void ButtonAniManager::Setspecial_ani(bool on) {
  const bool was = m_special_ani;
  m_special_ani = on;
  default_ani = !on;
  if (was && !on) {
    if (host::Animator* ani = GetComponent<host::Animator>()) ani->SetBool(kPress, true);
    Play("Button_press");
    return;
  }
  if (on) Init();
}

void ButtonAniManager::SetPressAniEnd() {
  if (host::Animator* ani = GetComponent<host::Animator>()) ani->SetBool(kPress, false);
}

void ButtonAniManager::ButtonDisplayEnd() {
  if (host::Animator* ani = GetComponent<host::Animator>()) ani->SetBool(kDisplay, false);
}

void ButtonAniManager::EndButtonPop() {
  if (host::Animator* ani = GetComponent<host::Animator>()) ani->SetBool(kPop, false);
  button_pop = false;
  default_ani = !m_special_ani;
  Init();
}

void ButtonAniManager::OnAnimationEvent(std::string_view name) {
  if (name == "SetPressAniEnd")
    SetPressAniEnd();
  else if (name == "ButtonDisplayEnd")
    ButtonDisplayEnd();
  else if (name == "EndButtonPop")
    EndButtonPop();
}
