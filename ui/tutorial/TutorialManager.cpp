#include "ui/tutorial/TutorialManager.h"

#include <cmath>
#include <string>

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchDefine.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Sequence.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/InFront.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/tutorial/UIMask.h"
#include "ui/windows/WindowManager.h"

namespace {
void Show(host::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
void PlaceLocal(host::GameObject* go, host::Vector3 at) {
  if (go) go->transform().SetLocalPosition(at);
}
}  // namespace

void TutorialManager::Awake() {
  instance = this;
  MatchHooks::TutorialStart = [this](int stage, int from, int to) { return Tutorial_Start(stage, from, to); };
  MatchHooks::IsTutorial = [this] { return isTutorial; };
  MatchHooks::TutorialEnd = [this] { Tutorial_End(); };
  MatchHooks::TutorialSwitchingApply = [this](Item* a, Item* b) { SwitchingApply(a, b); };
  MatchHooks::Tutorial_Start = [this](int stage, int page) {
    for (const TutorialInfo& info : List_TutoInfo) {
      if (info.m_Stage == stage && info.m_Page == page) return Tutorial_Start(info);
    }
    host::Log::Warning("tutorial: stage " + std::to_string(stage) + " has no page " + std::to_string(page));
  };
  BoardHooks::IsTutorial = [this] { return isTutorial; };
  BoardHooks::TutorialNext = [this] { OnClick_Next(); };
  WindowManager::TutorialSkip = [this] { OnClick_Skip(); };
}

void TutorialManager::OnDestroy() {
  // The finger's loop writes into the finger; it must not outlive the overlay.
  if (fingerSeq_) fingerSeq_->Kill();
  if (arrowBob_) arrowBob_->Kill();
  if (instance.get() != this) return;
  instance = nullptr;
  MatchHooks::TutorialStart = {};
  MatchHooks::IsTutorial = {};
  MatchHooks::TutorialEnd = {};
  MatchHooks::TutorialSwitchingApply = {};
  MatchHooks::Tutorial_Start = {};
  BoardHooks::IsTutorial = {};
  BoardHooks::TutorialNext = {};
  WindowManager::TutorialSkip = {};
}

void TutorialManager::ApplyItemCover(int stage, bool data, bool effect) {
  for (int k = 0; k < static_cast<int>(TutorialItemUnlockStage.size()); ++k) {
    if (TutorialItemUnlockStage[k] != stage) continue;
    if (data) {
      SecurityPlayerPrefs::SetBool("ItemCovers" + std::to_string(k), false);
      if (GameManager* gm = GameManager::Instance(); gm && k < 3) gm->m_GameData.CashItemCover[k] = false;
    }
    if (effect) {
      if (TutorialCashItemInit) {
        TutorialCashItemInit(k);
      } else if (UI_ThreeMatch* d = UI_ThreeMatch::Instance(); d && k < static_cast<int>(d->m_cashItemCovers.size())) {
        Show(d->m_cashItemCovers[k], false);
      }
    }
  }
}

bool TutorialManager::Tutorial_Start(int stage, int start_page, int end_page) {
  MatchMgr = MatchManager::Instance();
  ApplyItemCover(stage, true, false);
  ApplyItemCover(stage, false, true);
  List_CurrentInfo.clear();
  for (const TutorialInfo& info : List_TutoInfo) {
    if (info.m_Stage == stage && info.m_Page >= start_page && info.m_Page <= end_page) List_CurrentInfo.push_back(info);
  }
  if (List_CurrentInfo.empty()) return false;
  Tutorial_Set();
  return true;
}

void TutorialManager::Tutorial_Start(const TutorialInfo& info) {
  MatchMgr = MatchManager::Instance();
  if (isDirty) Tutorial_Init(false);
  List_CurrentInfo = {info};
  CurrentInfoIndex = 0;
  Tutorial_Set();
}

host::GameObject* TutorialManager::TakeMask() {
  host::GameObject* go = nullptr;
  if (!spareMasks_.empty()) {
    go = spareMasks_.back();
    spareMasks_.pop_back();
    go->SetActive(true);
  } else {
    go = host::GameObject::Create("PF_Mask", &Root->transform());
    go->SetLayer(Root->layer());
    go->AddComponent<UIMask>();
  }
  go->transform().SetLocalScale({1, 1, 1});
  go->transform().SetLocalPosition({0, 0, 0});
  return go;
}

void TutorialManager::BringToFront(host::GameObject* obj) {
  if (!obj || !Root) return;
  host::TweenEngine::KillTarget(obj, true);
  host::Vector3 p = obj->transform().position();
  fronted_.push_back({host::Ref<host::GameObject>(obj), p.z});
  p.z = Root->transform().position().z - 1;
  obj->transform().SetPosition(p);
  // Drawn over the dim, and pressed only through the holes, whichever camera shows it.
  if (!obj->GetComponent<host::InFront>()) obj->AddComponent<host::InFront>()->area = &host::UICutout::AnyContainsScreen;
}

void TutorialManager::Tutorial_Set() {
  if (CurrentInfoIndex >= static_cast<int>(List_CurrentInfo.size())) {
    Tutorial_Init(false);
    return;
  }
  CurrentInfo = List_CurrentInfo[CurrentInfoIndex];
  ++CurrentInfoIndex;
  isTutorial = true;
  const TutorialInfo& page = *CurrentInfo;
  Show(Root, true);

  if (BGCollider) BGCollider->SetEnabled(!page.isCashItem);
  if (BGCollider2) {
    Show(BGCollider2, page.isCashItem);
    host::Vector3 p = BGCollider2->transform().localPosition();
    BGCollider2->transform().SetLocalPosition({page.CollidrerX, p.y, 0});
  }
  MatchHooks::Sound("popup", 0.6f);

  const float yOffset = MatchMgr ? MatchMgr->y_Offset : 0.f;
  if (TalkBox) {
    host::Transform& t = TalkBox->gameObject()->transform();
    t.SetLocalPosition({-700, page.m_TalkBox_Hight + yOffset * 75, 0});
    host::DOLocalMoveX(t, 0, 0.15f)->SetEase(host::Ease::OutSine);
  }
  if (TalkLabel) {
    TableDataManager* tables = TableDataManager::Instance();
    TalkLabel->SetText(tables ? tables->GetLocalizeText(page.m_TextTableIndex) : std::string{});
  }

  TouchedCount = 0;
  fingerPoints_.clear();
  touchCells_.clear();

  if (Character) {
    host::Transform& t = Character->gameObject()->transform();
    const float x = std::fabs(t.localPosition().x);
    const host::Vector3 at = t.localPosition();
    switch (page.CharacterPosition) {
      case TutorialCharacterPosition::Right:
        Show(Character->gameObject(), true);
        t.SetLocalPosition({x, at.y, at.z});
        t.SetLocalEulerAngles({0, 180, 0});
        break;
      case TutorialCharacterPosition::Left:
        Show(Character->gameObject(), true);
        t.SetLocalPosition({-x, at.y, at.z});
        t.SetLocalEulerAngles({0, 0, 0});
        break;
      case TutorialCharacterPosition::None:
        Show(Character->gameObject(), false);
        break;
    }
    const int stage = MatchMgr ? MatchMgr->m_StageIndex : page.m_Stage;
    const bool odd = stage % 2 != 0;
    Character->SetSpriteName(odd ? "character_01" : "character");
    Character->SetDimensions(225, odd ? 338 : 320);
  }

  // Board holes.
  host::Vector3 field{};
  if (MatchMgr && MatchMgr->m_gameField) field = MatchMgr->m_gameField->transform().position();
  for (const BoardInfo& b : page.List_MaskBoard) {
    const int col = static_cast<int>(b.coordinate[0]);
    const int row = static_cast<int>(b.coordinate[1]);
    host::GameObject* mask = TakeMask();
    mask->transform().SetLocalPosition({(field.x / Board::kPitch + col) * kCell - kHalfCell + b.addPos[0],
                                        (field.y / Board::kPitch - row) * kCell - kHalfCell - b.addPos[1], 0});
    auto* m = mask->GetComponent<UIMask>();
    m->size = {b.addSize[0] + kCell, b.addSize[1] + kCell};
    m->Build();
    List_Mask.push_back(mask);
    if (b.touch) {
      if (Board* cell = MatchMgr ? MatchMgr->GetBoard(col, row) : nullptr) {
        BringToFront(cell->m_item ? cell->m_item->gameObject() : cell->gameObject());
      }
      fingerPoints_.push_back(mask->transform().localPosition() + host::Vector3{kHalfCell, kHalfCell, -10});
      touchCells_.push_back({col, row});
      ++TouchedCount;
    }
  }

  // Display holes.
  std::vector<TutorialTarget> targets;
  if (List_Tutorial_Target) targets = List_Tutorial_Target();
  for (const TargetInfo& t : page.List_MaskTarget) {
    if (t.type != UIType::ThreeMatch) continue;
    const TutorialTarget* found = nullptr;
    for (const TutorialTarget& e : targets) {
      if (e.Stage == page.m_Stage && e.Page == page.m_Page && e.Index == t.index && e.Obj) found = &e;
      if (found) break;
    }
    if (!found) continue;
    host::GameObject* mask = TakeMask();
    const host::Vector3 w = found->Obj->transform().position();
    mask->transform().SetPosition({w.x, w.y, Root->transform().position().z});
    mask->transform().SetLocalPosition(mask->transform().localPosition() +
                                       host::Vector3{-t.bound[0] / 2, -t.bound[1] / 2, 0});
    auto* m = mask->GetComponent<UIMask>();
    m->size = {t.bound[0], t.bound[1]};
    m->Build();
    List_Mask.push_back(mask);
    const host::Vector3 centre = mask->transform().localPosition() + host::Vector3{t.bound[0] / 2, t.bound[1] / 2, 0};
    if (t.touch) {
      BringToFront(found->Obj);
      fingerPoints_.push_back(centre + host::Vector3{0, 0, -10});
    }
    if (t.arrow && Arrow) {
      Show(Arrow, true);
      host::Transform& at = Arrow->transform();
      const float reach = t.bound[1] / 2 + 50;
      if (page.m_ArrowBottom) {
        at.SetLocalEulerAngles({0, 0, 90});
        at.SetLocalPosition(centre - host::Vector3{0, reach, 0});
        arrowBob_ = host::DOLocalMoveY(at, centre.y - reach - 20, 0.4f);
      } else {
        at.SetLocalEulerAngles({0, 0, 270});
        at.SetLocalPosition(centre + host::Vector3{0, reach, 0});
        arrowBob_ = host::DOLocalMoveY(at, centre.y + reach + 20, 0.4f);
      }
      arrowBob_->SetEase(host::Ease::InOutQuad)->SetLoops(-1, host::LoopType::Yoyo);
    }
  }

  // Finger.
  if (Finger) {
    host::Transform& ft = Finger->gameObject()->transform();
    if (fingerPoints_.size() == 1) {
      Show(Finger->gameObject(), true);
      Finger->SetAlpha(1);
      ft.SetLocalPosition(fingerPoints_[0]);
    } else if (fingerPoints_.size() >= 2) {
      Show(Finger->gameObject(), true);
      const host::Vector3 from = fingerPoints_[0];
      const host::Vector3 to = fingerPoints_[1];
      host::UISprite* finger = Finger;
      auto seq = host::Sequence::Create();
      seq->AppendCallback([&ft, finger, from] {
        ft.SetLocalPosition(from);
        finger->SetAlpha(1);
      });
      seq->Append(host::DOLocalMove(ft, to, 1.f)->SetEase(host::Ease::Linear));
      seq->Insert(1.f, host::DOFade(
                           *finger, [finger] { return finger->color(); },
                           [finger](host::Color c) { finger->SetColor(c); }, 0.f, 0.2f));
      seq->SetLoops(-1, host::LoopType::Restart);
      seq->SetTarget(Finger->gameObject());
      fingerSeq_ = seq;
    }
  }

  // Buttons.
  const bool last = List_CurrentInfo.size() == 1 || CurrentInfoIndex >= static_cast<int>(List_CurrentInfo.size());
  if (last) {
    Show(Btn_Next, true);
    if (Btn_NextLabel) Btn_NextLabel->SetText("DONE");
    PlaceLocal(Btn_Next, {0, -90, 0});
    Show(Btn_Skip, false);
  } else if (fingerPoints_.empty()) {
    Show(Btn_Next, true);
    if (Btn_NextLabel) Btn_NextLabel->SetText("NEXT");
    PlaceLocal(Btn_Next, {110, -90, 0});
    Show(Btn_Skip, true);
    PlaceLocal(Btn_Skip, {-130, -90, 0});
  } else {
    Show(Btn_Next, false);
    Show(Btn_Skip, true);
    PlaceLocal(Btn_Skip, {0, -90, 0});
  }

  if (!page.List_Seed.empty()) {
    Board::IsTutorialSeed = true;
    Board::ListSeed = page.List_Seed;
  }
  isDirty = true;
}

void TutorialManager::SwitchingApply(Item* a, Item* b) {
  if (TouchedCount <= 0) {
    Tutorial_Init(false);
    return;
  }
  for (const auto& [x, y] : touchCells_) {
    if (a && a->m_Board && a->m_Board->X == x && a->m_Board->Y == y) --TouchedCount;
    if (b && b->m_Board && b->m_Board->X == x && b->m_Board->Y == y) --TouchedCount;
  }
  if (!pageEnd_.IsRunning()) pageEnd_ = StartCoroutine(Co_Tutorial_End());
}

host::Routine TutorialManager::Co_Tutorial_End() {
  if (TalkBox) host::DOLocalMoveY(TalkBox->gameObject()->transform(), -800, 0.1f)->SetEase(host::Ease::Linear);
  co_await host::Seconds(0.2f);
  if (TouchedCount > 0) {
    Tutorial_Init(false);
    co_return;
  }
  Tutorial_Init(true);
  while (true) {
    const StepType step = MatchMgr ? MatchMgr->m_StepType : StepType::Wait;
    if (step == StepType::Clear) {
      Tutorial_Init(false);
      co_return;
    }
    if (step == StepType::Wait) {
      Tutorial_Set();
      co_return;
    }
    co_await host::NextFrame();
  }
}

void TutorialManager::Tutorial_End() {
  // Leaving the stage ends the tutorial at once: a page end left running would show the next page
  // over the world map.
  pageEnd_.Stop();
  Tutorial_Init(false);
}

void TutorialManager::OnClick_Next() {
  MatchHooks::Sound("button_click", 0.6f);
  // One page end at a time: a second press (or a tap) while one runs would skip a page.
  if (pageEnd_.IsRunning() || !isDirty) return;
  pageEnd_ = StartCoroutine(Co_Tutorial_End());
}

void TutorialManager::OnClick_Skip() {
  pageEnd_.Stop();
  Tutorial_Init(false);
  MatchHooks::Sound("button_click", 0.6f);
}

void TutorialManager::OnClickBg() {
  if (Btn_Next && Btn_Next->activeSelf()) {
    OnClick_Next();
  } else {
    OnClick_Skip();
  }
}

void TutorialManager::Tutorial_Init(bool pageinit) {
  const int stage = CurrentInfo ? CurrentInfo->m_Stage : -1;
  if (!pageinit) {
    List_CurrentInfo.clear();
    CurrentInfo.reset();
    CurrentInfoIndex = 0;
    isTutorial = false;
    if (MatchMgr && !MatchHooks::Call(MatchHooks::UseDefaultGravity)) MatchMgr->ShowGravity();
  }
  if (!isDirty) return;
  Show(Root, false);
  Show(Btn_Skip, false);
  Show(Btn_Next, false);
  if (arrowBob_) arrowBob_->Kill();
  Show(Arrow, false);
  if (fingerSeq_) fingerSeq_->Kill();
  if (Finger) Show(Finger->gameObject(), false);
  for (host::GameObject* m : List_Mask) {
    m->SetActive(false);
    spareMasks_.push_back(m);
  }
  List_Mask.clear();
  // What the page brought in front goes back, so it takes no press through a later page.
  for (const Fronted& f : fronted_) {
    if (host::GameObject* go = f.obj.get()) {
      host::Vector3 p = go->transform().position();
      p.z = f.z;
      go->transform().SetPosition(p);
      if (auto* front = go->GetComponent<host::InFront>()) {
        front->SetEnabled(false);
        host::Object::Destroy(front);
      }
    }
  }
  fronted_.clear();
  touchCells_.clear();
  ApplyItemCover(stage, false, true);
  isDirty = false;
}
