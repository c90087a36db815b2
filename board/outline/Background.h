#pragma once
// Background: the play backgrounds a scene may show (sprites set with its template) and the renderer
// that shows one. It has no behaviour of its own.

#include <string>
#include <vector>

#include "host/core/Component.h"

namespace host {
class SpriteRenderer;
}

class Background : public host::Component {
 public:
  std::vector<std::string> m_ListBG;
  host::SpriteRenderer* m_Renderer = nullptr;

  void Awake() override;
};
