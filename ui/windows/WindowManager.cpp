#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <utility>

#include "board/flow/MatchDefine.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "host/core/Application.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Templates.h"
#include "host/io/PreferenceStore.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIWidget.h"
#include "ui/screens/MenuManager.h"
#include "ui/windows/GameContinueWindow.h"
#include "ui/windows/IAniWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/NativeAd.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/WindowAds.h"
#include "ui/windows/WindowLook.h"

namespace {

constexpr float kPopupVolume = 0.6f;

void PopupSound() { MatchHooks::Sound("popup", kPopupVolume); }

}  // namespace

void WindowManager::Awake() {
  instance = this;
  if (!m_windowRoot) {
    host::GameObject* root = host::GameObject::Create("WindowRoot", &transform());
    m_windowRoot = root;
  }
  if (!m_background) {
    host::GameObject* dim = host::GameObject::Create("Background", &transform());
    dim->AddComponent<host::UIPanel>()->SetDepth(10);
    m_background = dim;
    dim->SetActive(false);
  }
  backListener_ = host::Application::AddBackKeyListener([this] { BackKey(); });
  pauseListener_ = host::Application::AddPauseListener([this](bool paused) { OnPause(paused); });
  host::PreferenceStore::SetSaveRefusedListener([] { saveRefused_ = true; });
  SetHooks();
}

void WindowManager::Update() {
  if (!saveRefused_ || saveNoticeShown_) return;
  saveRefused_ = false;
  if (auto* notice = Open<NoticeWindow>(WindowIds::notice_window)) {
    saveNoticeShown_ = true;
    notice->notice_setting(WindowLook::Text(kSaveRefusedText), nullptr);
  }
}

void WindowManager::OnDestroy() {
  host::Application::RemoveListener(backListener_);
  host::Application::RemoveListener(pauseListener_);
  if (instance.get() != this) return;
  instance.reset();
  host::PreferenceStore::SetSaveRefusedListener({});
  MatchHooks::OpenWindow = {};
  MatchHooks::CloseWindow = {};
  MatchHooks::CloseAllWindows = {};
  MatchHooks::MissioninfoSetting = {};
  MatchHooks::ContinueSetUI = {};
  GameManager::hooks.OpenWindow = {};
}

void WindowManager::SetHooks() {
  MatchHooks::OpenWindow = [](FlowWindow w) {
    if (WindowManager* m = Instance()) m->Open(static_cast<WindowIds>(w));
  };
  MatchHooks::CloseWindow = [](FlowWindow w) {
    if (WindowManager* m = Instance()) m->Close(static_cast<WindowIds>(w));
  };
  MatchHooks::CloseAllWindows = [] {
    if (WindowManager* m = Instance()) m->CloseAll();
  };
  MatchHooks::MissioninfoSetting = [](const Stage& stage) {
    if (WindowManager* m = Instance())
      if (auto* w = m->GetWindow<MissionWindow>(WindowIds::mission_window)) w->MissioninfoSetting(stage);
  };
  MatchHooks::ContinueSetUI = [](int type, int fails) {
    if (WindowManager* m = Instance())
      if (auto* w = m->GetWindow<GameContinueWindow>(WindowIds::game_continue_window)) w->SetUI(type, fails);
  };
  GameManager::hooks.OpenWindow = [](int id, std::function<void()> onClose) {
    WindowManager* m = Instance();
    BaseWindow* w = m ? m->Open(static_cast<WindowIds>(id)) : nullptr;
    if (!w) return false;
    w->CloseCall = std::move(onClose);
    return true;
  };
}

void WindowManager::SetActive(host::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

host::GameObject* WindowManager::AddChild_No_Position(host::Transform* parent, std::string_view path, int layer) {
  const host::Template* t = host::Templates::Get(path);
  if (!t) return nullptr;
  host::GameObject* copy = host::Instantiate(t, parent);
  if (!copy) return nullptr;
  if (layer == -1 && parent)
    copy->SetLayer(parent->gameObject()->layer());
  else if (layer >= 0 && layer <= 31)
    copy->SetLayer(layer);
  copy->transform().SetLocalScale({1, 1, 1});
  SetActive(copy, true);
  return copy;
}

host::GameObject* WindowManager::Load(std::string_view path) {
  host::GameObject* root = m_windowRoot.get();
  return AddChild_No_Position(root ? &root->transform() : nullptr, path, -1);
}

BaseWindow* WindowManager::Open(WindowIds id) {
  if (WindowIdName(id).empty()) {
    host::Log::Error("window " + std::to_string(static_cast<int>(id)) + ": no such window");
    return nullptr;
  }
  auto found = m_windowList.find(id);
  BaseWindow* window = found != m_windowList.end() ? found->second.get() : nullptr;
  if (NativeAd* ad = NativeAd::Instance()) ad->SetColliderActive(false);
  if (!window) {
    const std::string path = WindowTemplatePath(id);
    host::GameObject* copy = Load(path);
    if (!copy) {
      host::Log::Error("window " + path + ": no template");
      return nullptr;
    }
    window = copy->GetComponent<BaseWindow>();
    if (!window) {
      host::Log::Error("window " + path + ": the template has no window component");
      host::Object::Destroy(copy);
      return nullptr;
    }
    // The first activation happened inside the copy; what follows treats it as this open's.
    m_windowList[id] = window;
  }
  host::Ref<BaseWindow> keep(window);
  // Opened again during its close animation (a notice after the question it answers): that close
  // ends now, so this open is not lost when the animation ends.
  for (const auto& c : window->gameObject()->components())
    if (auto* ani = dynamic_cast<IAniWindow*>(c.get()); ani && ani->IsClosing()) {
      ani->RemoveEndAniCall();
      Close(window);
      break;
    }
  if (!keep) return nullptr;
  SetActive(window->gameObject(), true);
  if (!keep) return nullptr;
  PopupSound();
  if (auto* back = dynamic_cast<BackBaseWindow*>(window)) {
    std::erase_if(m_backWindowList, [back](const host::Ref<BackBaseWindow>& r) { return r.get() == back; });
    // Depths only grow while windows stay open: the highest in the stack plus 10.
    int depth = 10;
    for (const auto& r : m_backWindowList)
      if (BackBaseWindow* w = r.get()) depth = std::max(depth, w->Depth() + 10);
    ShiftDepth(back->gameObject(), depth - back->Depth());
    back->SetDepth(depth);
    m_backWindowList.push_back(back);
  }
  window->OnInit();
  BackgroundSetting();
  return keep.get();
}

void WindowManager::ShiftDepth(host::GameObject* window, int by) {
  if (by == 0 || !window) return;
  if (window->GetComponent<host::UIPanel>()) {
    for (host::UIPanel* p : window->GetComponentsInChildren<host::UIPanel>(true)) p->SetDepth(p->depth() + by);
  } else {
    for (host::UIWidget* w : window->GetComponentsInChildren<host::UIWidget>(true)) w->SetDepth(w->depth() + by);
  }
}

void WindowManager::Close(WindowIds id) {
  if (BaseWindow* w = GetWindow(id)) Close(w);
}

void WindowManager::Close(BaseWindow* window) {
  if (!window) return;
  host::Ref<BaseWindow> keep(window);
  SetActive(window->gameObject(), false);
  PopupSound();
  std::erase_if(m_backWindowList,
                [&keep](const host::Ref<BackBaseWindow>& r) { return r && static_cast<BaseWindow*>(r.get()) == keep.get(); });
  BackgroundSetting();
  if (m_backWindowList.empty()) return;
  BackBaseWindow* top = m_backWindowList.back().get();
  NativeAd* ad = NativeAd::Instance();
  if (top && top->isNativeAd && ad) ad->SetColliderActive(true);
}

void WindowManager::CloseAll(BaseWindow* keep) {
  // A copy: a CloseCall may load or open windows while the walk goes on.
  const auto windows = m_windowList;
  for (const auto& [id, ref] : windows) {
    BaseWindow* w = ref.get();
    if (!w || w == keep || !w->gameObject()->activeSelf()) continue;
    host::Ref<BaseWindow> alive(w);
    SetActive(w->gameObject(), false);
    if (!alive) continue;
    std::erase_if(m_backWindowList,
                  [&alive](const host::Ref<BackBaseWindow>& r) { return r && static_cast<BaseWindow*>(r.get()) == alive.get(); });
  }
  BackgroundSetting();
}

BaseWindow* WindowManager::GetWindow(WindowIds id) const {
  auto found = m_windowList.find(id);
  return found != m_windowList.end() ? found->second.get() : nullptr;
}

bool WindowManager::IsActive(WindowIds id) const {
  BaseWindow* w = GetWindow(id);
  return w && w->gameObject()->activeInHierarchy();
}

void WindowManager::BackgroundSetting() {
  host::GameObject* bg = m_background.get();
  if (!bg) return;
  host::UIPanel* panel = bg->GetComponent<host::UIPanel>();
  if (m_backWindowList.empty()) {
    SetActive(bg, false);
    if (panel) panel->SetDepth(10);
    return;
  }
  SetActive(bg, true);
  BackBaseWindow* top = m_backWindowList.back().get();
  if (!top || !panel) return;
  if (host::UIPanel* topPanel = top->gameObject()->GetComponent<host::UIPanel>()) panel->SetDepth(topPanel->depth() - 1);
}

void WindowManager::BackKey() {
  if (MenuManager* menu = MenuManager::Instance(); menu && menu->isOpen) return;
  GameManager* game = GameManager::Instance();
  if (MatchHooks::Call(MatchHooks::IsTutorial)) {
    if (TutorialSkip) TutorialSkip();
    return;
  }
  if (game && !game->IsTouch()) return;
  if (m_backWindowList.empty()) {
    const GAMESTATE state = game ? game->GetGameState() : GAMESTATE::Main;
    if (state == GAMESTATE::Main || state == GAMESTATE::WorldMap) {
      Open(WindowIds::game_quit_window);
    } else if (MatchManager* match = MatchManager::Instance()) {
      if ((match->m_StepType == StepType::Wait && !match->isSwitching) || match->m_MatchState == MatchState::GameClear)
        Open(WindowIds::pause_window);
    }
    return;
  }
  while (!m_backWindowList.empty()) {
    BackBaseWindow* top = m_backWindowList.back().get();
    if (top && !top->IsDestroying() && top->gameObject()->activeInHierarchy()) {
      top->BackButtonClick();
      return;
    }
    m_backWindowList.pop_back();
  }
}

void WindowManager::OnPause(bool paused) {
  if (paused) {
    isPause = true;
    return;
  }
  if (!isPause || WindowAds::IsShowAd()) return;
  isPause = false;
  GameManager* game = GameManager::Instance();
  MatchManager* match = MatchManager::Instance();
  if (!game || !match || game->GetGameState() != GAMESTATE::ThreeMatch) return;
  if (MatchHooks::Call(MatchHooks::IsTutorial)) return;
  if (match->m_MatchState != MatchState::Playing && match->m_MatchState != MatchState::Shuffling) return;
  if (m_backWindowList.empty()) Open(WindowIds::pause_window);
}
