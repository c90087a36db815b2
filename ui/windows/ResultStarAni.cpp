#include "ui/windows/ResultStarAni.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/Transform.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "ui/windows/GameResultWindow.h"

void ResultStarAni::OnEnable() {
  host::Transform& t = transform();
  t.SetLocalScale({2, 2, 2});
  host::Ref<ResultStarAni> self(this);
  auto at = [self](void (ResultStarAni::*event)()) {
    return [self, event] {
      if (ResultStarAni* s = self.get()) (s->*event)();
    };
  };
  host::Sequence::Create()
      ->Insert(0, host::DOScale(t, 1.f, kStarEffect)->SetEase(host::Ease::InQuad))
      ->InsertCallback(kStarEnable, at(&ResultStarAni::StarEnable))
      ->InsertCallback(kGoldPlus, at(&ResultStarAni::GoldPlusAni))
      ->InsertCallback(kStarEffect, at(&ResultStarAni::starEffect))
      ->InsertCallback(kNextStart, at(&ResultStarAni::NextSartAni))
      ->SetTarget(this);
}

void ResultStarAni::OnDisable() {
  host::TweenEngine::KillTarget(this);
  StarDisable();
}

void ResultStarAni::NextSartAni() {
  if (GameResultWindow* w = m_gameresultpop.get()) w->ResultStarNext();
}

void ResultStarAni::GoldPlusAni() {
  if (GameResultWindow* w = m_gameresultpop.get()) w->RewardGoldSetting();
}

void ResultStarAni::starEffect() {
  if (GameResultWindow* w = m_gameresultpop.get()) w->starEffect();
}

void ResultStarAni::StarEnable() {
  if (host::GameObject* s = star.get()) s->SetActive(true);
}

void ResultStarAni::StarDisable() {
  if (host::GameObject* s = star.get()) s->SetActive(false);
}

void ScaleAni::ScaleAnichk() {
  SCALE_CHK = true;
  host::TweenEngine::KillTarget(this);
  transform().SetLocalScale(host::Vector3::one());
  host::DOScale(transform(), 1.2f, 0.15f)->SetLoops(2, host::LoopType::Yoyo)->SetTarget(this);
}

void ScaleAni::Scaleidlechk() { SCALE_CHK = false; }

void StarBurst::Play() {
  Stop();
  gameObject()->SetActive(true);
  const auto& sparks = transform().children();
  const float n = static_cast<float>(sparks.size());
  for (std::size_t i = 0; i < sparks.size(); ++i) {
    host::Transform* spark = sparks[i];
    // Evenly round the star, a little further for every other spark.
    const float a = 6.2831853f * static_cast<float>(i) / n;
    const float reach = i % 2 ? 95.f : 70.f;
    spark->SetLocalPosition({});
    spark->SetLocalScale(host::Vector3::one());
    host::DOLocalMove(*spark, {reach * std::cos(a), reach * std::sin(a), 0}, kSeconds)
        ->SetEase(host::Ease::OutCubic)
        ->SetTarget(this);
    host::DOScale(*spark, 0.2f, kSeconds)->SetEase(host::Ease::InQuad)->SetTarget(this);
  }
  host::Ref<StarBurst> self(this);
  host::Sequence::Create()
      ->AppendInterval(kSeconds)
      ->OnComplete([self] {
        if (StarBurst* b = self.get()) b->gameObject()->SetActive(false);
      })
      ->SetTarget(this);
}

void StarBurst::Stop() {
  host::TweenEngine::KillTarget(this);
  gameObject()->SetActive(false);
}
