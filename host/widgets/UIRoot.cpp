#include "host/widgets/UIRoot.h"

#include <bit>
#include <cstdint>

#include "host/core/GameObject.h"
#include "host/view/Screen.h"

namespace host {

void UIRoot::SetFitWidth(bool fit) {
  fitWidth_ = fit;
  UpdateScale();
}

void UIRoot::SetFitHeight(bool fit) {
  fitHeight_ = fit;
  UpdateScale();
}

float UIRoot::activeHeight() const {
  const float w = float(std::max(1, Screen::width()));
  const float h = float(std::max(1, Screen::height()));
  const float byWidth = float(kManualWidth) * h / w;
  // The larger height shows the whole design: on a 1000 by 2000 screen byWidth is 1280, which
  // beats 1136.
  if (fitWidth_ && fitHeight_) return std::max(float(kManualHeight), byWidth);
  if (fitWidth_) return byWidth;
  if (fitHeight_) return float(kManualHeight);
  return h;
}

float UIRoot::pixelSizeAdjustment() const { return activeHeight() / float(std::max(1, Screen::height())); }

Rect UIRoot::screenRect() const {
  const float k = pixelSizeAdjustment();
  const float w = float(Screen::width()) * k, h = float(Screen::height()) * k;
  return {-w / 2, -h / 2, w, h};
}

Rect UIRoot::safeAreaRect() const {
  const float k = pixelSizeAdjustment();
  const Rect sa = Screen::safeArea();
  return {(sa.x - float(Screen::width()) / 2) * k, (sa.y - float(Screen::height()) / 2) * k, sa.width * k,
          sa.height * k};
}

void UIRoot::UpdateScale() {
  if (!gameObject()) return;
  Scaled& k = scaled_;
  if (k.width != Screen::width() || k.height != Screen::height() || k.fitWidth != fitWidth_ ||
      k.fitHeight != fitHeight_)
    k = {Screen::width(), Screen::height(), fitWidth_, fitHeight_, 2.f / activeHeight()};
  const float s = k.scale;
  // Set only when it changed: a set marks the whole interface below as moved, every frame.
  const Vector3 now = transform().localScale();
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  if (bits(now.x) != bits(s) || bits(now.y) != bits(s) || bits(now.z) != bits(s)) transform().SetLocalScale({s, s, s});
}

UIRoot* UIRoot::Find(const GameObject& object) { return object.GetComponentInParent<UIRoot>(); }

}  // namespace host
