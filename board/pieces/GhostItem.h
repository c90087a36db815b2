#pragma once
// GhostItem: a colourless ghost that leads every pair. Burst alone or swapped with any piece it
// starts the ghost routine, which reports its completion and sends out its particle objects.

#include <vector>

#include "board/pieces/Item.h"

namespace host {
class GameObject;
class SpriteAnimation;
}  // namespace host

class GhostItem : public Item {
 public:
  // The objects the ghost routine sends to the cells it picks.
  std::vector<host::GameObject*> ParticleObjs;
  // The frame animations: on the piece's sprite, and on the second animation object.
  host::SpriteAnimation* m_SpriteAnim = nullptr;
  host::SpriteAnimation* m_SecondAnim = nullptr;
  host::SpriteRenderer* m_SecondSprite = nullptr;

  void Awake() override;
  void Init(Board* board, ItemType type, ColorType color) override;
  // Sprite 1, then the ghost routine alone.
  void Brust(Callback Complete) override;
  bool CheckCombine(ItemType combinetype) override;
  // Records the partner and starts the routine of a pair, whatever the partner.
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  // Turns both animations on (the sprite's looping over the kind's pictures) or off.
  void ActiveEffect(bool isPlay);

  // Adds the second animation object and the three particle objects to the kind's template.
  static void BuildTemplate(host::GameObject& root);
};
