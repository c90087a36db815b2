#pragma once
// ConveyerBeltPanel: one cell of a conveyor chain (Start, Mid cells, End); in the board's conveyor
// list, not on the stack. Once per turn every belt cell lifts its piece and all moves run together:
// each piece goes one cell along the chain, the End cell's piece leaves the board and a copy of it
// comes in at the Start cell of the same chain. Moves go at ConveyerBeltSpeed (0.6 s a cell).

#include <functional>

#include "board/layers/Panel.h"
#include "frame/ConveyerBeltInfo.h"
#include "host/core/Ease.h"
#include "host/core/Math.h"

namespace host {
class Animator;
class GameObject;
}  // namespace host
class Item;

class ConveyerBeltPanel : public Panel {
 public:
  using MoveComplete = std::function<void()>;

  host::GameObject* m_Mask = nullptr;
  host::GameObject* m_Particle = nullptr;
  static constexpr float ConveyerBeltSpeed = 1.2f;
  static constexpr host::Ease ConveyerBeltEase = host::Ease::InOutQuad;
  ConveyerBeltInfo m_ConveyerBeltInfo;
  // On a Start cell: the End cell of the same chain (linked after the stage is built).
  Board* m_EndBoard = nullptr;
  host::Animator* m_moveAnimator1 = nullptr;
  host::Animator* m_moveAnimator2 = nullptr;
  host::Animator* m_moveAnimator = nullptr;

  void Awake() override;
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
  void PlayEffect() override;

  void SetArrow(bool onoff);
  void ConveyerBeltInItSetting();
  // Complete is called once, when this cell's part of the move is over.
  void ConveyerBeltMove(MoveComplete Complete);
  void ConveyerBeltStop();

  // The cell on a side of this one (null off the board).
  Board* Neighbour(ConveyerBeltDir side) const;
  // The picture's turn for the belt's sides: its Euler angles.
  static host::Vector3 PictureAngles(ConveyerBeltDir in, ConveyerBeltDir out);
  // One cell outside on a side, and the depth lift of a side.
  static host::Vector3 Outside(ConveyerBeltDir side);
  static float Lift(ConveyerBeltDir side);

 private:
  void Move_Start(MoveComplete Complete);
  void Move_Mid(MoveComplete Complete);
  void Move_End(MoveComplete Complete);
  // Moves the piece to `to` at the belt's speed; `done` runs at the end unless the piece was pooled.
  void Carry(Item* item, host::Vector3 to, std::function<void(Item*)> done);
};
