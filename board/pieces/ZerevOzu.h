#pragma once
// ZerevOzu: a coloured creature that eats the other pieces of the matches it is in. From 7 eaten it
// is full (glow, spin, all beads): a tap selects it, a tap on a cell launches its blast there and it
// is reborn empty in a new colour; at 19 it blasts its own cell and leaves. The board's burst passes
// it over (m_Brust false).
//
// A launch acts on the ZerevOzu selected when it was asked for, whatever is selected later, and a
// stage start forgets any launch left under way.

#include <optional>
#include <vector>

#include "board/pieces/Item.h"
#include "host/core/Object.h"

namespace host {
class GameObject;
class ParticleSystem;
class Transform;
class TweenRotation;
}  // namespace host

class ZerevOzu : public Item {
 public:
  static constexpr int MaxEatCnt = 7;
  static constexpr int BurstEatCnt = 19;
  // The tutorial page shown on the first selection in its stage.
  struct TutorialPage {
    int m_Stage = 0;
    int m_Page = 0;
  };

  host::ParticleSystem* TouchEffect = nullptr;
  host::GameObject* TutorialEffect = nullptr;
  std::optional<TutorialPage> m_TutorialInfo;
  std::vector<host::Transform*> m_BuuletObj;
  host::TweenRotation* _tweenRotation = nullptr;
  int m_EatCnt = 0;
  bool animplay = true;

  static inline bool isShowTutorial = false;
  static inline host::Ref<ZerevOzu> m_BrustZerevOzu;
  static inline bool ZerevOzu_Fly = false;

  bool m_IsFull() const { return m_EatCnt > 6; }

  void Awake() override;
  void OnEnable() override { isShowTutorial = false; }
  void Update() override;
  void Init(Board* board, ItemType type, ColorType color) override;
  void Copy(Item* item) override;
  void Copy(int eatcnt);
  void SetSprite(int index) override;
  void OnPointerUp(const host::PointerEvent& e) override;

  void Animation_play();
  void EatCount();
  void FullCheck();
  void TweenRotation(host::Vector3 from, host::Vector3 to);
  void SetFullSprite();

  // The selected ZerevOzu (or the one bursting itself, `isBurst`) launches its blast at `bd`.
  static void ZerevOzuDrop(Board* bd, bool isBurst);
  // Forgets a selection and a launch left from an earlier stage.
  static void StageReset();

  // Adds the glow, the hint, the beads and the rotation tween to the kind's template.
  static void BuildTemplate(host::GameObject& root);

 private:
  void ShowBeads(int n);
  void Launch(Board* bd, bool isBurst);
  void Arrive(Board* bd, unsigned serial);
  static bool Selected(ZerevOzu* z);
  // Changes at every launch, so a launch left from an earlier stage does nothing when it ends.
  static inline unsigned launch_ = 0;
};
