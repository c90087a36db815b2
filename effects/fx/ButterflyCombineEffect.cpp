#include "effects/fx/ButterflyCombineEffect.h"

#include "board/cells/Board.h"
#include "board/pieces/Item.h"
#include "effects/fx/EffectManager.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/view/Animator.h"
#include "host/view/SpriteRenderer.h"

const host::Template* ButterflyCombineEffect::RegisterTemplate() {
  return host::Templates::Register("PF_BfCombineEffect", [](host::GameObject& root) {
    auto* e = root.AddComponent<ButterflyCombineEffect>();
    for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"})
      e->m_listSpriteRender.push_back(std::string("bf_") + c);
    // Each butterfly flaps: its wings close and open four times a second.
    host::AnimatorState flap;
    flap.name = "Flap";
    flap.length = 0.25f;
    flap.loop = true;
    for (const char* name : {"Butterfly0", "Butterfly1"}) {
      auto* sr = host::GameObject::Create(name, &root.transform())->AddComponent<host::SpriteRenderer>();
      sr->SetSortingOrder(22);
      e->m_listSpriteAnim.push_back(sr);
      flap.tracks.push_back({host::AnimationTrack::Property::LocalScale,
                             name,
                             {{0, {1, 1, 1}}, {0.125f, {0.3f, 1, 1}}, {0.25f, {1, 1, 1}}}});
    }
    auto* animator = root.AddComponent<host::Animator>();
    animator->AddState(flap);
    e->anim.push_back(animator);
  });
}

namespace {
// Colours count from 1 and the sprite list from 0, so colour 3 gives index 2. A null board or a
// cell without an item gives -1, which SetInfo turns into an empty sprite name.
int SpriteIndex(const Board* b) { return b && b->m_item ? static_cast<int>(b->m_item->m_Color) - 1 : -1; }
}  // namespace

host::Routine ButterflyCombineEffect::SetInfo(Board* board1, Board* board2, std::function<void()> action) {
  for (host::Animator* a : anim)
    if (a) a->SetEnabled(true);
  // Kept as a local value so the blasts after the wait need not read board2 again, whose cell may
  // have changed by then.
  const host::Vector3 B = board2->GetBoardPos();
  transform().SetPosition(B);
  index1 = SpriteIndex(board1);
  index2 = SpriteIndex(board2);
  // Cells with the same X lie in one column, so the butterflies part along y, otherwise along x.
  // With B at (2, 3) a column puts them at y 3.36 and 2.64.
  const bool column = board1->X == board2->X;
  const host::Vector3 first = column ? host::Vector3(0, 0.36f, 0) : host::Vector3(0.36f, 0, 0);
  const int index[2] = {index1, index2};
  for (int i = 0; i < 2 && i < static_cast<int>(m_listSpriteAnim.size()); ++i) {
    host::SpriteRenderer* sr = m_listSpriteAnim[i];
    const host::Vector3 at = B + (i == 0 ? first : first * -1.f);
    sr->transform().SetPosition({at.x, at.y, -1});
    const int k = index[i];
    sr->SetSprite(k >= 0 && k < static_cast<int>(m_listSpriteRender.size()) ? m_listSpriteRender[k] : "");
  }
  co_await host::Seconds(1.2f);
  if (EffectPort* fx = EffectPort::Get()) {
    fx->BombEffect(B.x, B.y, B.z, ColorType::None);
    fx->BombEffect(B.x, B.y, B.z, ColorType::None);
  }
  for (host::Animator* a : anim)
    if (a) a->SetEnabled(false);
  Restore();
  if (action) action();
  co_await host::NextFrame();
}

void ButterflyCombineEffect::Restore() {
  for (host::SpriteRenderer* sr : m_listSpriteAnim) {
    sr->SetSprite("");
    sr->transform().SetLocalEulerAngles({});
  }
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}
