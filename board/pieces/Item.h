#pragma once
// Item: the base of every piece on the board.
//
// A piece is a pooled copy of its kind's template (ItemManager), attached to one cell. The base holds
// the kind, colour, rule flags and per-burst options, takes the player's pointer input (swap by
// dragging, booster target, ZerevOzu launch target), hands the swap to the match controller through
// the statics Swap_A and Swap_B, starts the falling motion, and declares the operations through which
// the burst pipeline and the ability routines talk to every kind.
//
// Pool reuse: a routine holding a piece across a wait keeps IsSame(piece, serial) true only while the
// piece was not handed back and given out again (m_Serial changes at every Init).

#include <functional>
#include <string>
#include <vector>

#include "board/cells/DropInput.h"
#include "board/flow/BoardEvent.h"
#include "board/pieces/ItemDrop.h"
#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"

class Board;
class MatchManager;
class ItemManager;
namespace host {
class SpriteRenderer;
}

class Item : public host::Component {
 public:
  using Callback = std::function<void()>;

  // Template values.
  std::vector<std::string> List_KindSprite;
  int CreateScore = 0;
  int DestoryScore = 0;
  bool Match = true;
  bool Switch = true;
  bool Drop = true;
  bool m_Brust = true;
  bool ArountBrust = false;
  bool HaveNextItem = false;

  MatchManager* m_MatchMgr = nullptr;
  host::SpriteRenderer* m_SpriteRender = nullptr;
  Board* m_Board = nullptr;
  ItemType m_ItemType = ItemType::Normal;
  ColorType m_Color = ColorType::None;
  ItemType m_Conbinetype = ItemType::None;
  ItemDrop m_ItemDrop;
  bool m_BrustEffect = true;
  bool m_BrustScore = true;
  bool m_BrustArround = true;
  bool m_BrustSound = true;
  bool m_CreateAnim = false;
  DropInput<int> m_WarpPassCount = 0;
  float m_ItemDestoryTime = 0.25f;
  bool m_MissionApplied = false;
  // Changes at every Init, so a routine can tell a reused pooled copy from the piece it held.
  unsigned m_Serial = 0;

  // Raised on every accepted press on a piece, before anything else.
  static inline BoardEvent<Item*> OnClickItem;
  static inline bool SwitchingTouch = false;
  static inline bool SwitchStart = false;
  static inline Item* Swap_A = nullptr;
  static inline Item* Swap_B = nullptr;
  static constexpr float SerialBrustDelay = 0.05f;

  // Virtual slots.
  virtual int GetDestoryScore(bool combo);
  void Awake() override;
  virtual void Init(Board* board, ItemType type, ColorType color);
  virtual void Copy(Item* item);
  virtual void Brust(Callback Complete);
  virtual void Take(Callback Complete);
  virtual bool CheckCombine(ItemType combinetype);
  virtual void CombineBrust(ItemType combinetype, Callback Complete);
  virtual void MissionApply();
  virtual void Destroy();
  virtual void SetSprite(int index);
  void OnPointerUp(const host::PointerEvent& e) override;

  void OnPointerDown(const host::PointerEvent& e) override;
  void OnPointerEnter(const host::PointerEvent& e) override;

  void SetBrustSound(bool snd) { m_BrustSound = snd; }
  void SetVisible(bool visible);
  void SetColor(ColorType color);
  ColorType GetRandomColor();
  // Draws until the colour differs; gives up after 100 draws and keeps the last one drawn.
  ColorType GetRandomOtherColor();
  void SetColorRandom();
  void SetColorRandomOther();
  bool CheackNeighbor(Item* _item);
  // Waits while the creation animation plays, then runs one fall segment on the piece.
  host::Routine DropAnim(host::Vector3 des, bool Create, bool side, Board* bd, Callback onComplete, DROP_DIR drop_Dir);
  // Runs DropAnim on `by`; a piece with no growth to wait for starts its fall at once, as DropAnim's
  // first step would, without the waiting routine.
  void StartDrop(host::Component& by, host::Vector3 des, bool Create, bool side, Board* bd, Callback onComplete,
                 DROP_DIR drop_Dir);
  void ListDropAnim(DROP_DIR drop_Dir) { (void)drop_Dir; }
  void SetDestroyTime(float DestoryTime, bool bBust);

  // True while `item` is live, active and still the copy that had `serial`.
  static bool IsSame(const Item* item, unsigned serial);

 protected:
  // A press or drag counts only while the board is at rest in play.
  bool InputOpen() const;

 private:
  static inline unsigned nextSerial_ = 0;
};
