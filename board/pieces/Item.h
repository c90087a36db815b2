#pragma once
// Item: the base of every piece (interim form until the piece model lands).

#include <functional>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"

class Board;
namespace host {
class SpriteRenderer;
}

class Item : public host::Component {
 public:
  using Callback = std::function<void()>;
  bool m_Brust = true;
  bool HaveNextItem = false;
  host::SpriteRenderer* m_SpriteRender = nullptr;
  Board* m_Board = nullptr;
  ItemType m_ItemType = ItemType::Normal;
  ColorType m_Color = ColorType::None;
  bool m_BrustEffect = true;
  bool m_BrustArround = true;
  int m_WarpPassCount = 0;
  unsigned m_Serial = 0;
  static inline std::vector<std::function<void(Item*)>> OnClickItem;
  virtual bool CheckCombine(ItemType) { return false; }
  virtual void Destroy() {}
  void SetColorRandomOther() {}
  void SetDestroyTime(float, bool) {}
  static bool IsSame(const Item*, unsigned) { return false; }
};
