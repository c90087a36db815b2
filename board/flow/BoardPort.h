#pragma once
// BoardPort: the board classes the match flow works on (interim forms until the board model lands).

#include <functional>

#include "board/Board.h"
#include "frame/BoardEnums.h"
#include "frame/ConveyerBeltInfo.h"
#include "host/core/Component.h"
#include "host/view/SpriteRenderer.h"

class Item : public host::Component {
 public:
  Board* m_Board = nullptr;
  ItemType m_ItemType = ItemType::Normal;
  ColorType m_Color = ColorType::None;
  bool m_Brust = true;
  bool HaveNextItem = false;
  bool m_BrustEffect = true;
  bool m_BrustArround = true;
  int m_WarpPassCount = 0;
  host::SpriteRenderer* m_SpriteRender = nullptr;
  virtual bool CheckCombine(ItemType) { return false; }
  void SetColorRandomOther() {}
  void SetDestroyTime(float, bool) {}
};
class NormalItem : public Item {};
class MysteryItem : public Item {};
class LineXItem : public Item {};
class LineYItem : public Item {};
class LineCItem : public Item {};
class BombItem : public Item {};
class RainbowItem : public Item {};
class BonusCrossItem : public Item {};
class BonusBombItem : public Item {};
class ButterFlyItem : public Item {};
class FoodItem : public Item { public: static inline int count = 0; };
class JellyBearItem : public Item { public: static inline int count = 0; };
class TimeBombItem : public Item { public: static inline int count = 0; int m_Value = 0; };
class ZerevOzu : public Item {};

class Panel : public host::Component {
 public:
  Board* m_Board = nullptr;
  void PlaySpriteTweenScale(float) {}
};
class RingPanel : public Panel {
 public:
  ColorType m_Color = ColorType::None;
  void Brust(Board*, std::function<void()>) {}
};
class ConveyerBeltPanel : public Panel {
 public:
  ConveyerBeltInfo m_Info;
  Board* m_EndBoard = nullptr;
};

class ItemManager : public host::Component {
 public:
  static ItemManager* Instance() { return nullptr; }
  void Init() {}
  void Donut_IntervalApply() {}
  void Spiral_IntervalApply() {}
  void TimeBomb_IntervalApply() {}
  void Mystery_IntervalApply() {}
  void Chameleon_IntervalApply() {}
  void Key_IntervalApply() {}
};
