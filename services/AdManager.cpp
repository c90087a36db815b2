#include "services/AdManager.h"

#include <filesystem>
#include <string>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "host/core/Application.h"
#include "host/core/Routine.h"
#include "host/core/Time.h"
#include "host/io/Settings.h"
#include "services/SoundManager.h"

namespace {

std::uint64_t nextToken = 1;
std::mutex tokenMutex;

void MusicAndTime(float value) {
  SoundManager::Instance()->SetBGMVolum(value);
  host::Time::SetTimeScale(value);
}

}  // namespace

void AdManager::Awake() {
  instance = this;
  pauseToken_ = host::Application::AddPauseListener([this](bool paused) { isPaused = paused; });
  isPaused = host::Application::isPaused();
  const std::string folder = host::Settings::Get(GameManager::kDownloadFolderSetting);
  std::error_code error;
  if (!folder.empty() && std::filesystem::is_directory(std::filesystem::path(folder) / "scp_ads" / "admob", error)) {
    m_interstitial_Type = Ads::Admob;
    m_rewardedVideo_Type = Ads::Admob;
  }
}

void AdManager::OnDestroy() {
  host::Application::RemoveListener(pauseToken_);
  if (instance.get() == this) instance = nullptr;
}

std::vector<AdBase*> AdManager::Providers() const {
  std::vector<AdBase*> out;
  // A destroyed provider keeps its place, so the preferred indices still match the list.
  for (const auto& ref : AdManagers) out.push_back(ref.get());
  return out;
}

void AdManager::LoadInterstitial() {
  for (AdBase* p : Providers())
    if (p && !p->IsAdInterstitialReady()) p->LoadInterstitial();
}

void AdManager::LoadRewardedVideo() {
  for (AdBase* p : Providers())
    if (p && !p->IsAdRewardedReady()) p->LoadRewardedVideo();
}

void AdManager::LoadBanner() {
  for (AdBase* p : Providers())
    if (p) p->LoadBanner();
}

bool AdManager::IsAdInterstitialReady() const {
  for (AdBase* p : Providers())
    if (p && p->IsAdInterstitialReady()) return true;
  return false;
}

bool AdManager::IsAdRewardedReady() const {
  for (AdBase* p : Providers())
    if (p && p->IsAdRewardedReady()) return true;
  return false;
}

void AdManager::AfterPause(Callback then) {
  StartCoroutine([this, then = std::move(then)]() -> host::Routine {
    while (isPaused) co_await host::NextFrame();
    then();
  });
}

void AdManager::ShowInterstitial(Callback callback, bool isNotCheck) {
  TimeManager* clock = TimeManager::Instance();
  if (!isNotCheck && clock && clock->IsInterstitialCoolTime()) {
    if (callback) callback();
    return;
  }
  const Callback close = [self = host::Ref<AdManager>(this), callback] {
    if (AdManager* ads = self.get())
      ads->AfterPause([self, callback] {
        if (callback) callback();
        if (AdManager* ads = self.get()) {
          ads->IsShowAd = false;
          ads->LoadInterstitial();
        }
        Raise(interstitialEnd());
      });
    MusicAndTime(1);
  };
  MusicAndTime(0);
  if (!isNotCheck && clock) clock->SetInterstitialCoolTime();
  IsShowAd = true;

  const std::vector<AdBase*> list = Providers();
  const auto preferred = static_cast<std::size_t>(m_interstitial_Type);
  if (preferred < list.size() && list[preferred] && list[preferred]->ShowInterstitial(close)) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i != preferred && list[i] && list[i]->ShowInterstitial(close)) return;
  close();
}

void AdManager::ShowRewardedVideo(std::string_view log, Callback rewardSucceedCall) {
  // Set once this show's close hand-over has run: a reward after it only calls back.
  auto closed = std::make_shared<bool>(false);
  const host::Ref<AdManager> self(this);
  const Callback reward = [self, closed, rewardSucceedCall] {
    if (!*closed) MusicAndTime(0);
    if (AdManager* ads = self.get())
      ads->AfterPause([rewardSucceedCall] {
        if (rewardSucceedCall) rewardSucceedCall();
      });
  };
  const Callback close = [self, closed] {
    *closed = true;
    if (AdManager* ads = self.get())
      ads->AfterPause([self] {
        if (AdManager* ads = self.get()) {
          ads->IsShowAd = false;
          ads->LoadRewardedVideo();
        }
        Raise(rewardEnd());
      });
    MusicAndTime(1);
  };
  IsShowAd = true;

  const std::vector<AdBase*> list = Providers();
  const auto preferred = static_cast<std::size_t>(m_rewardedVideo_Type);
  auto ask = [&](std::size_t i) {
    if (!list[i] || !list[i]->ShowRewardedVideo(reward, close)) return false;
    list[i]->ShowRewardedVideoLog(log);
    return true;
  };
  if (preferred < list.size() && ask(preferred)) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i != preferred && ask(i)) return;
  close();
}

void AdManager::Banner_Top_Show() {
  const auto list = Providers();
  if (!list.empty() && list.front()) list.front()->Banner_Top_Show();
}

void AdManager::Banner_Bottom_Show() {
  const auto list = Providers();
  if (!list.empty() && list.front()) list.front()->Banner_Bottom_Show();
}

void AdManager::Banner_Top_Hide() {
  for (AdBase* p : Providers())
    if (p) p->Banner_Top_Hide();
}

void AdManager::Banner_Bottom_Hide() {
  for (AdBase* p : Providers())
    if (p) p->Banner_Bottom_Hide();
}

void AdManager::BannerDestory() {
  for (AdBase* p : Providers())
    if (p) p->BannerDestory();
}

float AdManager::AdMob_Height() const {
  const auto list = Providers();
  return !list.empty() && list.front() ? list.front()->AdMob_Height : 0.f;
}

float AdManager::AdMob_Medium_Height() const {
  const auto list = Providers();
  return !list.empty() && list.front() ? list.front()->AdMob_Medium_Height : 0.f;
}

AdManager::Multicast& AdManager::interstitialEnd() {
  static Multicast m;
  return m;
}

AdManager::Multicast& AdManager::rewardEnd() {
  static Multicast m;
  return m;
}

std::uint64_t AdManager::Add(Multicast& to, Callback listener) {
  std::uint64_t token = 0;
  {
    std::lock_guard lock(tokenMutex);
    token = nextToken++;
  }
  std::lock_guard lock(to.mutex);
  auto next = std::make_shared<Listeners>(*to.list);
  next->emplace(token, std::move(listener));
  to.list = std::move(next);
  return token;
}

std::uint64_t AdManager::SubscribeShowInterstitialEndCall(Callback listener) {
  return Add(interstitialEnd(), std::move(listener));
}

std::uint64_t AdManager::SubscribeShowRewardEndCall(Callback listener) {
  return Add(rewardEnd(), std::move(listener));
}

void AdManager::Unsubscribe(std::uint64_t token) {
  for (Multicast* m : {&interstitialEnd(), &rewardEnd()}) {
    std::lock_guard lock(m->mutex);
    if (!m->list->count(token)) continue;
    auto next = std::make_shared<Listeners>(*m->list);
    next->erase(token);
    m->list = std::move(next);
  }
}

void AdManager::Raise(Multicast& which) {
  std::shared_ptr<const Listeners> list;
  {
    std::lock_guard lock(which.mutex);
    list = which.list;
  }
  // The swapped-in list is a snapshot: a listener may unsubscribe while it is told.
  for (const auto& [token, listener] : *list)
    if (listener) listener();
}
