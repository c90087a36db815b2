#include "services/SoundPlayer.h"

#include "host/core/GameObject.h"
#include "host/widgets/UIButton.h"
#include "services/SoundManager.h"

void SoundPlayer::Play() {
  if (audioClip.empty()) return;
  SoundManager::Instance()->PlayEffect(audioClip, false, volume, pitch);
}

bool SoundPlayer::canPlay() const {
  if (!enabled()) return false;
  const host::UIButton* button = gameObject()->GetComponent<host::UIButton>();
  return !button || button->isEnabled();
}

void SoundPlayer::OnPointerClick(const host::PointerEvent& e) {
  (void)e;
  if (trigger == Trigger::OnClick && canPlay()) Play();
}

void SoundPlayer::OnHover(bool isOver) {
  if (mIsOver == isOver) return;
  mIsOver = isOver;
  if (!canPlay()) return;
  if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)) Play();
}

void SoundPlayer::OnPointerDown(const host::PointerEvent& e) {
  (void)e;
  if (mIsPressed) return;
  mIsPressed = true;
  if (trigger == Trigger::OnPress && canPlay()) Play();
}

void SoundPlayer::OnPointerUp(const host::PointerEvent& e) {
  (void)e;
  if (!mIsPressed) return;
  mIsPressed = false;
  if (trigger == Trigger::OnRelease && canPlay()) Play();
}

void SoundPlayer::OnEnable() {
  if (trigger == Trigger::OnEnable) Play();
}

void SoundPlayer::OnDisable() {
  mIsOver = false;
  mIsPressed = false;
  // A scene torn down hides its widgets too: only a sound player that exists plays them out.
  if (trigger == Trigger::OnDisable && !audioClip.empty())
    if (SoundManager* sound = host::FindObjectOfType<SoundManager>())
      sound->PlayEffect(audioClip, false, volume, pitch);
}
