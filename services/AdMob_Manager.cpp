#include "services/AdMob_Manager.h"

#include <string>

#include "frame/GameManager.h"
#include "host/clients/Analytics.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/MainThreadQueue.h"
#include "host/io/Settings.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UISprite.h"
#include "services/FirebaseManager.h"
#include "services/ServiceHooks.h"

namespace {

using Format = host::AdClient::Format;

// The user interface is laid out on a screen 1136 units high.
constexpr float kUiHeight = 1136.f;

host::GameObject* UiObject(const char* name, host::GameObject* parent, host::Vector3 at) {
  host::GameObject* go = host::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  go->SetLayer(host::Camera::kUiLayer);
  go->transform().SetLocalPosition(at);
  return go;
}

host::UISprite* Block(const char* name, host::GameObject* parent, host::Vector3 at, int w, int h, host::Color color,
                      int depth) {
  host::GameObject* go = UiObject(name, parent, at);
  auto* s = go->AddComponent<host::UISprite>();
  s->SetSpriteName("ui_white");
  s->SetColor(color);
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  return s;
}

host::UILabel* Text(const char* name, host::GameObject* parent, host::Vector3 at, std::string text, int w, int h,
                    int size, int depth) {
  auto* l = UiObject(name, parent, at)->AddComponent<host::UILabel>();
  l->SetDimensions(w, h);
  l->SetFontSize(size);
  l->SetDepth(depth);
  l->SetOverflow(host::UILabel::Overflow::ShrinkContent);
  l->SetAlignment(host::UILabel::Alignment::Center);
  l->SetText(std::move(text));
  return l;
}

float UiUnits(int px) {
  const int screenHeight = host::Screen::height();
  if (px <= 0 || screenHeight <= 0) return 0;
  float ortho = 1.f;
  if (GameManager* gm = GameManager::Instance())
    if (host::Camera* camera = gm->m_uICamera.get()) ortho = camera->orthographicSize();
  return static_cast<float>(px) * kUiHeight / static_cast<float>(screenHeight) * ortho;
}

}  // namespace

void AdMob_Manager::Awake() {
  App_Id = host::Settings::Get("admob_app_id");
  m_bannerAd_Top_Id = host::Settings::Get("admob_banner_top_id");
  m_bannerAd_Bottom_Id = host::Settings::Get("admob_banner_bottom_id");
  m_interstitialAd_Id = host::Settings::Get("admob_interstitial_id");
  m_rewardedVideoAd_Id = host::Settings::Get("admob_rewarded_id");
  isTest = host::Settings::Get("admob_is_test", "false") == "true";
  // The ad audio is the placeholder's: it makes no sound. Test mode adds no device to the
  // request: no device identifier is read.
  host::AdClient::Initialize({});
}

void AdMob_Manager::Start() {
  host::AdClient::Initialize([](const std::vector<std::pair<std::string, bool>>& adapters) {
    for (const auto& [name, ready] : adapters) {
      std::string line = "Adapter: " + name + (ready ? " is initialized." : " not ready.");
      host::MainThreadQueue::Post([line = std::move(line)] { host::Log::Info(line); });
    }
  });
}

void AdMob_Manager::OnDestroy() {
  host::AdClient::Destroy(m_interstitialAd);
  host::AdClient::Destroy(m_bannerAd_Top);
  host::AdClient::Destroy(m_bannerAd_Bottom);
  if (host::GameObject* holder = holder_.get()) host::Object::Destroy(holder);
}

host::AdClient::Listener AdMob_Manager::Listen(Format format) {
  const host::Ref<AdMob_Manager> self(this);
  // Each report crosses to the frame thread before it touches anything.
  auto post = [self](std::function<void(AdMob_Manager&)> act) {
    host::MainThreadQueue::Post([self, act = std::move(act)] {
      if (AdMob_Manager* ads = self.get()) act(*ads);
    });
  };
  host::AdClient::Listener listener;
  listener.paid = [post](std::int64_t micros, const std::string& currency) {
    post([micros, currency](AdMob_Manager& ads) { ads.HandleAdPaidEvent(micros, currency); });
  };
  listener.loaded = [post, format](bool loaded, const std::string& error) {
    post([format, loaded, error](AdMob_Manager& ads) {
      switch (format) {
        case Format::TopBanner:
          if (loaded) {
            host::Log::Info("Banner ad loaded.");
            if (BannerCall) BannerCall();
            ads.m_isBannerAd = true;
          } else {
            host::Log::Info("Banner ad Failed loaded." + error);
          }
          ads.SetHeights();
          break;
        case Format::BottomBanner: ads.SetHeights(); break;
        case Format::Interstitial:
          ads.m_isInterstitialAd = loaded;
          if (loaded) host::Log::Info("Interstitial ad loaded.");
          else host::Log::Error(error);
          break;
        case Format::Rewarded:
          ads.m_isRewardedVideoAd = loaded;
          if (loaded)
            host::Log::Info("Rewarded ad loaded with response : " + host::AdClient::ResponseInfo(ads.m_rewardedVideoAd));
          else host::Log::Error("Rewarded ad failed to load an ad with error : " + error);
          break;
      }
    });
  };
  if (format == Format::Interstitial)
    listener.closed = [post] {
      post([](AdMob_Manager& ads) {
        host::Log::Info("Interstitial ad did close.");
        ads.m_isInterstitialAd = false;
        Callback call = std::move(ads.m_interstitialCall);
        ads.m_interstitialCall = {};
        if (call) call();
      });
    };
  if (format == Format::Rewarded) {
    listener.rewarded = [post] {
      post([](AdMob_Manager& ads) {
        ads.m_isRewardedVideoAd = false;
        Callback call = std::move(ads.m_rewardSucceedCall);
        ads.m_rewardSucceedCall = {};
        if (call) call();
      });
    };
    listener.closed = [post] {
      post([](AdMob_Manager& ads) {
        host::Log::Info("Rewarded video ad did close.");
        ads.m_isRewardedVideoAd = false;
        // The reward hand-over stays: a client may report the reward after the close.
        Callback call = std::move(ads.m_closeCall);
        ads.m_closeCall = {};
        if (call) call();
      });
    };
  }
  return listener;
}

void AdMob_Manager::HandleAdPaidEvent(std::int64_t micros, const std::string& currency) {
  host::Log::Info("[AdMob] HandleAdPaidEvent : start");
  const float revenue = static_cast<float>(micros) / 1000000.f;
  host::Analytics::AdRevenue("admob_sdk", static_cast<double>(revenue), currency);
  host::Log::Info("[AdMob] HandleAdPaidEvent : end");
}

void AdMob_Manager::LoadBanner() {
  host::AdClient::Destroy(m_bannerAd_Top);
  host::AdClient::Destroy(m_bannerAd_Bottom);
  m_isBannerAd = false;
  m_bannerAd_Top = host::AdClient::Load(Format::TopBanner, m_bannerAd_Top_Id, Listen(Format::TopBanner));
  host::AdClient::Hide(m_bannerAd_Top);
  host::AdClient::Listener bottom = Listen(Format::BottomBanner);
  m_bannerAd_Bottom = host::AdClient::Load(Format::BottomBanner, m_bannerAd_Bottom_Id, std::move(bottom));
  host::AdClient::Hide(m_bannerAd_Bottom);
  SetHeights();
}

void AdMob_Manager::SetHeights() {
  // The client knows a banner's pixel height once it has loaded.
  const int width = host::Screen::width();
  AdMob_Height = UiUnits(host::AdClient::HeightPx(m_bannerAd_Top, width));
  AdMob_Medium_Height = UiUnits(host::AdClient::HeightPx(m_bannerAd_Bottom, width));
}

void AdMob_Manager::LoadInterstitial() {
  host::AdClient::Destroy(m_interstitialAd);
  m_interstitialAd = 0;
  m_isInterstitialAd = false;
  m_interstitialAd = host::AdClient::Load(Format::Interstitial, m_interstitialAd_Id, Listen(Format::Interstitial));
}

bool AdMob_Manager::ShowInterstitial(Callback callback) {
  if (!m_isInterstitialAd) return false;
  m_interstitialCall = std::move(callback);
  if (host::AdClient::Show(m_interstitialAd)) return true;
  m_interstitialCall = {};
  return false;
}

void AdMob_Manager::LoadRewardedVideo() {
  host::AdClient::Destroy(m_rewardedVideoAd);
  m_rewardedVideoAd = 0;
  host::Log::Info("[AdMob] LoadRewardedVideo().");
  m_rewardedVideoAd = host::AdClient::Load(Format::Rewarded, m_rewardedVideoAd_Id, Listen(Format::Rewarded));
}

bool AdMob_Manager::IsAdRewardedReady() const {
  return m_rewardedVideoAd != 0 && m_isRewardedVideoAd && host::AdClient::CanShow(m_rewardedVideoAd);
}

bool AdMob_Manager::ShowRewardedVideo(Callback rewardSucceedCall, Callback closeCall) {
  if (!m_isRewardedVideoAd) return false;
  m_rewardSucceedCall = std::move(rewardSucceedCall);
  m_closeCall = std::move(closeCall);
  if (host::AdClient::Show(m_rewardedVideoAd)) return true;
  m_rewardSucceedCall = {};
  m_closeCall = {};
  return false;
}

void AdMob_Manager::ShowRewardedVideoLog(std::string_view log) {
  int stage = 0;
  if (GameManager* gm = GameManager::Instance(); gm && gm->GetGameState() == GAMESTATE::ThreeMatch && ServiceHooks::PlayingStage)
    stage = ServiceHooks::PlayingStage().value_or(0);
  FirebaseManager::Instance()->LogEvent_AdLocation(stage, log, host::AdClient::AdapterClassName(m_rewardedVideoAd));
}

void AdMob_Manager::Banner_Top_Show() {
  if (m_bannerAd_Top) host::AdClient::Show(m_bannerAd_Top);
}

void AdMob_Manager::Banner_Bottom_Show() {
  if (m_bannerAd_Bottom) host::AdClient::Show(m_bannerAd_Bottom);
}

void AdMob_Manager::Banner_Top_Hide() {
  if (m_bannerAd_Top) host::AdClient::Hide(m_bannerAd_Top);
}

void AdMob_Manager::Banner_Bottom_Hide() {
  if (m_bannerAd_Bottom) host::AdClient::Hide(m_bannerAd_Bottom);
}

void AdMob_Manager::BannerDestory() {
  // The handles stay: a later show or hide acts on a destroyed banner and does nothing.
  host::AdClient::Destroy(m_bannerAd_Top);
  host::AdClient::Destroy(m_bannerAd_Bottom);
}

void AdMob_Manager::BuildPlaceholders() {
  host::GameObject* holder = UiObject("AdPlaceholder", nullptr, {});
  holder->AddComponent<host::UIRoot>();
  // Over everything, the log console included.
  holder->AddComponent<host::UIPanel>()->SetDepth(950);
  holder_ = holder;

  host::GameObject* overlay = UiObject("FullScreenAd", holder, {});
  // The cover takes every press, so nothing under the ad reacts.
  overlay->AddComponent<host::UIBoxCollider>();
  auto* cover = overlay->AddComponent<host::UISprite>();
  cover->SetSpriteName("ui_white");
  cover->SetColor({0.08f, 0.08f, 0.12f, 0.96f});
  cover->SetDimensions(2000, 2400);
  cover->SetDepth(0);
  cover->SetAutoResizeBoxCollider(true);
  Text("Title", overlay, {0, 120, 0}, "AD", 400, 120, 96, 2);
  countdown_ = Text("Countdown", overlay, {0, -40, 0}, "", 560, 80, 40, 2);

  host::GameObject* close = UiObject("Close", overlay, {230, 480, 0});
  close->AddComponent<host::UIBoxCollider>();
  auto* back = close->AddComponent<host::UISprite>();
  back->SetSpriteName("ui_button_grey");
  back->SetDimensions(120, 64);
  back->SetDepth(3);
  back->SetAutoResizeBoxCollider(true);
  close->AddComponent<host::UIButton>()->AddOnClick([](host::GameObject*) { host::AdClient::CloseCurrent(); });
  Text("Label", close, {}, "X", 100, 50, 32, 4);
  overlay_ = overlay;
  close_ = close;
  overlay->SetActive(false);

  top_ = Block("TopBanner", holder, {}, 640, 90, {0.85f, 0.85f, 0.8f, 1}, 0)->gameObject();
  Text("Label", top_.get(), {}, "AD", 300, 40, 28, 1);
  top_->SetActive(false);
  bottom_ = Block("BottomBanner", holder, {}, 300, 250, {0.85f, 0.85f, 0.8f, 1}, 0)->gameObject();
  Text("Label", bottom_.get(), {}, "AD 300 x 250", 280, 40, 28, 1);
  bottom_->SetActive(false);
}

void AdMob_Manager::LateUpdate() {
  const auto current = host::AdClient::Current();
  const bool anyShown = current || host::AdClient::IsVisible(m_bannerAd_Top) || host::AdClient::IsVisible(m_bannerAd_Bottom);
  // The placeholders are made the first time an ad shows, so a scene without ads carries none.
  if (!holder_) {
    if (!anyShown) return;
    BuildPlaceholders();
  }
  if (host::GameObject* overlay = overlay_.get()) {
    overlay->SetActive(current.has_value());
    if (current && countdown_) {
      const int seconds = static_cast<int>(current->secondsLeft + 0.999);
      const bool rewarded = current->format == Format::Rewarded;
      countdown_->SetText(std::string(rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s");
    }
  }
  const float half = kUiHeight / 2;
  if (host::GameObject* top = top_.get()) {
    const bool shown = host::AdClient::IsVisible(m_bannerAd_Top) && AdMob_Height > 0;
    top->SetActive(shown);
    if (shown) {
      auto* s = top->GetComponent<host::UISprite>();
      s->SetDimensions(2000, static_cast<int>(AdMob_Height));
      top->transform().SetLocalPosition({0, half - AdMob_Height / 2, 0});
    }
  }
  if (host::GameObject* bottom = bottom_.get()) {
    const bool shown = host::AdClient::IsVisible(m_bannerAd_Bottom) && AdMob_Medium_Height > 0;
    bottom->SetActive(shown);
    if (shown) {
      auto* s = bottom->GetComponent<host::UISprite>();
      s->SetDimensions(static_cast<int>(AdMob_Medium_Height * 300 / 250), static_cast<int>(AdMob_Medium_Height));
      bottom->transform().SetLocalPosition({0, -half + AdMob_Medium_Height / 2, 0});
    }
  }
}
