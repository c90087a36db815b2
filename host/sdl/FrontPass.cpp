#include "host/sdl/FrontPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/view/Camera.h"
#include "host/view/InFront.h"
#include "host/view/SpriteRenderer.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UIWidget.h"

namespace host::sdl {
namespace {

void DrawSprites(Renderer& renderer, const Camera& camera, std::vector<const SpriteRenderer*>& sprites) {
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->transform().position().z > b->transform().position().z;
  });
  const float ppu = static_cast<float>(renderer.height()) / (2.f * std::max(camera.orthographicSize(), 1e-6f));
  for (const SpriteRenderer* sr : sprites) {
    const SpriteFrame& fr = renderer.spriteBook().Find(sr->sprite());
    const Transform& t = sr->transform();
    const Vector3 s = t.lossyScale();
    const Vector2 size = sr->drawMode() != SpriteRenderer::DrawMode::Simple ? sr->size()
                                                                          : Vector2{fr.worldWidth, fr.worldHeight};
    const float w = std::fabs(size.x * s.x) * ppu, h = std::fabs(size.y * s.y) * ppu;
    const Vector3 c = camera.WorldToScreenPoint(t.position());
    SpriteStyle style{sr->color(), sr->flipX() != (s.x < 0), sr->flipY() != (s.y < 0), t.eulerAngles().z};
    style.blend = sr->blendMode();
    style.borderScale = fr.worldWidth > 0 ? fr.worldWidth / float(fr.width) * ppu * std::fabs(s.x) : 1.f;
    renderer.DrawSprite(sr->sprite(), {c.x - w * fr.pivotX, c.y - h * fr.pivotY, w, h}, style);
  }
}

}  // namespace

void DrawInFront(Renderer& renderer) {
  const std::vector<InFront*>& markers = InFront::enabled();
  if (markers.empty()) return;
  renderer.ClearClip();
  std::vector<Camera*> cameras = Camera::all();
  std::reverse(cameras.begin(), cameras.end());  // lowest depth first, as the cameras drew
  std::vector<const SpriteRenderer*> sprites;
  for (const Camera* camera : cameras) {
    sprites.clear();
    for (const InFront* marker : markers) {
      const GameObject* go = marker->gameObject();
      if (!go->activeInHierarchy() || Camera::ForObject(*go) != camera) continue;
      for (const SpriteRenderer* sr : go->GetComponentsInChildren<SpriteRenderer>())
        if (sr->enabled() && !sr->sprite().empty() && sr->color().a > 0) sprites.push_back(sr);
    }
    DrawSprites(renderer, *camera, sprites);
  }
  // The user interface's list is walked only when a lifted object carries widgets.
  const bool anyWidget = std::any_of(markers.begin(), markers.end(), [](const InFront* m) {
    return m->gameObject()->activeInHierarchy() && !m->gameObject()->GetComponentsInChildren<UIWidget>().empty();
  });
  if (!anyWidget) return;
  std::vector<DrawItem> widgets = UIDrawList::Collect();
  std::erase_if(widgets, [](const DrawItem& item) { return !InFront::Of(*item.widget->gameObject()); });
  if (!widgets.empty()) WidgetDrawer::Draw(renderer, widgets);
}

}  // namespace host::sdl
