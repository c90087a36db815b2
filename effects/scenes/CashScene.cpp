#include "effects/scenes/CashScene.h"

#include <string>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/Transform.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/Camera.h"
#include "host/widgets/UISprite.h"

namespace {

// Over the display's bars and banners.
constexpr int kDepth = 1020;

host::UISprite* Art(host::GameObject& root, const char* sprite, int size) {
  host::GameObject* go = host::GameObject::Create("Art", &root.transform());
  go->SetLayer(host::Camera::kUiLayer);
  host::UISprite* s = go->AddComponent<host::UISprite>();
  s->SetSpriteName(sprite);
  s->SetDimensions(size, size);
  s->SetDepth(kDepth);
  return s;
}

host::UISprite* ArtOf(host::GameObject* root) {
  host::Transform* art = root->transform().Find("Art");
  return art ? art->gameObject()->GetComponent<host::UISprite>() : nullptr;
}

}  // namespace

const host::Template* CashScene::RegisterTemplate(Kind kind) {
  static const char* const names[] = {"PF_Cash_Hammer", "PF_Cash_Bomb", "PF_Cash_Thunder"};
  static const char* const sprites[] = {"ui_hammer", "ui_bomb", "ui_thunder"};
  const int k = static_cast<int>(kind);
  return host::Templates::Register(names[k], [kind, k](host::GameObject& root) {
    root.SetLayer(host::Camera::kUiLayer);
    root.AddComponent<CashScene>()->m_kind = kind;
    Art(root, sprites[k], kind == Kind::Hammer ? 200 : 170);
  });
}

void CashScene::Play() {
  host::GameObject* root = gameObject();
  host::UISprite* art = ArtOf(root);
  host::TweenEngine::KillTarget(root);
  if (!art) return;
  host::Transform& t = art->transform();
  t.SetLocalPosition({});
  t.SetLocalScale(host::Vector3::one());
  t.SetLocalEulerAngles({});
  art->SetAlpha(1);
  auto fade = [art](float to, float seconds) {
    return host::DOTo(
        *art, [art] { return art->alpha(); }, [art](float a) { art->SetAlpha(a); }, to, seconds);
  };
  // The thunder orb has no timeline of its own: its caller spins it.
  if (m_kind == Kind::Thunder) return;
  host::SequencePtr seq = host::Sequence::Create();
  switch (m_kind) {
    case Kind::Hammer:
      // Raised behind the shoulder, then down on the cell at 0.8 s, a bounce and away.
      t.SetLocalEulerAngles({0, 0, 10});
      seq->Append(host::DOLocalRotate(t, {0, 0, 45}, 0.5f)->SetEase(host::Ease::OutQuad))
          ->Append(host::DOLocalRotate(t, {0, 0, -50}, 0.3f)->SetEase(host::Ease::InQuad))
          ->Join(host::DOLocalMove(t, {-120, -40, 0}, 0.3f)->SetEase(host::Ease::InQuad))
          ->Append(host::DOLocalRotate(t, {0, 0, -38}, 0.12f))
          ->Append(host::DOLocalRotate(t, {0, 0, -50}, 0.1f))
          ->AppendInterval(0.1f)
          ->Append(fade(0, 0.2f));
      break;
    case Kind::Bomb:
      // Dropped in and swelling until it goes off at 0.35 s.
      t.SetLocalScale({0.3f, 0.3f, 1});
      t.SetLocalPosition({0, 140, 0});
      seq->Append(host::DOLocalMove(t, {}, 0.2f)->SetEase(host::Ease::InQuad))
          ->Join(host::DOScale(t, 1.f, 0.2f))
          ->Append(host::DOScale(t, 1.35f, 0.15f)->SetEase(host::Ease::OutQuad));
      break;
    default: break;
  }
  seq->SetTarget(root);
  m_anim = seq;
}

bool CashScene::IsPlaying() const { return m_anim && m_anim->IsActive(); }
