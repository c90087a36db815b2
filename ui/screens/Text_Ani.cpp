#include "ui/screens/Text_Ani.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "ui/screens/ArchedText.h"

void Text_Ani::SetTextAni(int index) {
  for (const auto& text : text_ArchedText)
    if (ArchedText* t = text.get()) t->gameObject()->SetActive(false);
  if (index >= 0 && index < static_cast<int>(text_ArchedText.size()))
    if (ArchedText* t = text_ArchedText[static_cast<std::size_t>(index)].get()) {
      t->gameObject()->SetActive(true);
      t->UpdateCurveMesh();
    }
  CancelInvoke();
  Invoke([this] {
    if (ObjectPool* pool = ObjectPool::Instance())
      pool->Restore(gameObject());
    else
      gameObject()->SetActive(false);
  }, kShowSeconds);
}
