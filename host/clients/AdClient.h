#pragma once
// AdClient: the desktop stand-in for the phone's ad network client.
//
// There is no ad network on a desktop. A load succeeds after a delay and is reported from the
// client's own thread, as a network client reports; a full-screen ad (interstitial or rewarded) is
// a countdown in real time that the game draws as a placeholder with a close button. At the end of
// the countdown a rewarded ad reports its reward, then either kind reports its close; the close
// button before the end closes with no reward. A banner (the top strip, or the 300 by 250 rectangle
// at the bottom) reports its height in pixels. Each shown ad reports a paid value (a setting, in
// millionths of the currency unit). Every request and report is recorded as one JSON line
// {"event":N,"params":{...}} in "ads.jsonl" of the client data folder (ClientRecord); a request whose
// line cannot be written fails.
//
// Every listener callback runs on the client's thread: callers hand the report to the frame thread
// (MainThreadQueue::Post) before touching game state. The other operations are for the frame thread.
//
// Switches (ClientSwitches): "ad-load-fails" (every load reports a failure), "ad-show-declined"
// (Show returns false), "ad-no-reward" (a rewarded ad closes without its reward), "ad-late-reward"
// (the reward is reported after the close).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class AdClient {
 public:
  enum class Format { TopBanner, BottomBanner, Interstitial, Rewarded };
  using AdId = std::uint64_t;

  struct Config {
    double loadDelaySeconds = 0.5;
    double countdownSeconds = 5.0;
    std::int64_t paidMicros = 0;
    std::string currency = "USD";
  };

  // Reports of one ad; any may be empty. Called on the client's thread.
  struct Listener {
    std::function<void(bool loaded, const std::string& error)> loaded;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(std::int64_t micros, const std::string& currency)> paid;
  };

  // The ad that fills the screen now.
  struct Showing {
    AdId id = 0;
    Format format = Format::Interstitial;
    double secondsLeft = 0;
  };

  static void Configure(Config config);
  static const Config& Settings();

  // Starts the client; `done` gets each adapter with its ready state, on the client's thread.
  static void Initialize(std::function<void(const std::vector<std::pair<std::string, bool>>&)> done);

  // Starts loading an ad of `format` for the unit id; the result reaches `listener.loaded` after the
  // load delay. The id names the ad in the calls below; 0 when the request could not be recorded.
  static AdId Load(Format format, std::string unitId, Listener listener);
  // Whether the ad has loaded and has not been shown (a banner: loaded and not destroyed).
  static bool CanShow(AdId id);
  // Shows a loaded ad: a banner becomes visible; a full-screen ad starts its countdown. False when
  // the ad is not loaded, another full-screen ad is up, or the show was declined.
  static bool Show(AdId id);
  // Hides a banner.
  static void Hide(AdId id);
  // Forgets the ad; a full-screen ad still up closes without its reward.
  static void Destroy(AdId id);
  // Whether a banner is loaded and shown.
  static bool IsVisible(AdId id);
  // A banner's height in pixels on a screen `screenWidthPx` wide (the top strip scales with the
  // width; the rectangle is 250); 0 for anything else.
  static int HeightPx(AdId id, int screenWidthPx);
  // The response information of a loaded ad, and the class name of the adapter that served it.
  static std::string ResponseInfo(AdId id);
  static std::string AdapterClassName(AdId id);

  // The full-screen ad up now, if any.
  static std::optional<Showing> Current();
  // The close button of the full-screen ad up now.
  static void CloseCurrent();

  // Waits until the client's thread has made every report already due (with a delay and countdown of
  // 0: all of them), so the next frame's drain sees them. For the simulator and tests, which must
  // not depend on how fast the thread runs; at most two seconds.
  static void Settle();

  // Stops the client's thread and forgets every ad; the default settings.
  static void Reset();
};

}  // namespace host
