// The templates of the windows of a stage (goals, result, continue, game over, pause, the bonus
// banner) and of the map's daily reward.

#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/view/Camera.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UIGrid.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UISprite.h"
#include "ui/map/BankIcon.h"
#include "ui/map/CollecteIcon.h"
#include "ui/windows/CloseAnimations.h"
#include "ui/windows/GameContinueWindow.h"
#include "ui/windows/GameEndWindow.h"
#include "ui/windows/GameOverWindow.h"
#include "ui/windows/GameResultWindow.h"
#include "ui/windows/ItemBuyWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/PauseWindow.h"
#include "ui/windows/ResultStarAni.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowTemplates.h"

namespace {

using L = WindowLook;

constexpr int kW = 560;

host::UILabel* Body(host::GameObject* body, int y, int h) {
  return L::Label(body, "Text", {0, static_cast<float>(y), 0}, kW - 80, h, 2, 28);
}

void Mission(host::GameObject& root) {
  constexpr int h = 420;
  auto* w = root.AddComponent<MissionWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  w->m_missionTxt = Body(body, 110, 60);
  auto* grid = L::Child(body, "Grid", {0, -20, 0})->AddComponent<host::UIGrid>();
  grid->cellWidth = 120;
  grid->cellHeight = 140;
  grid->maxPerLine = 4;
  grid->pivot = host::UIWidget::Pivot::Center;
  for (int i = 0; i < 4; ++i) {
    host::UISprite* slot = L::Sprite(grid->gameObject(), "Goal" + std::to_string(i + 1), "", {}, 96, 96, 3);
    slot->SetType(host::UISprite::Type::Simple);
    L::Label(slot->gameObject(), "Count", {0, -70, 0}, 110, 40, 4, 30, true);
    w->m_mission.push_back(slot);
  }
  w->m_missionGrid = grid;
  // A tap anywhere on the window closes it.
  auto* tap = L::Button(body, "Tap", "ui_white", {}, kW, h, 1, [w] { w->Click_MissionPop(); });
  tap->SetHoverColor(host::Color::white());
  tap->SetPressedColor(host::Color::white());
  tap->GetComponent<host::UISprite>()->SetAlpha(0);
  // Below the frame: three more moves for a rewarded ad.
  host::GameObject* ad = L::Child(body, "AdOffer", {0, -h / 2.f - 90, 0});
  L::Sprite(ad, "Back", "ui_window", {}, kW - 40, 150, 2)->SetType(host::UISprite::Type::Sliced);
  w->m_adTxt = L::Label(ad, "Text", {0, 35, 0}, kW - 100, 50, 3, 26, false);
  host::UIButton* watch = L::Button(ad, "Watch", "ui_button_green", {0, -30, 0}, 260, 70, 4, [w] { w->AdView(); });
  w->m_adButtxt = L::Caption(watch);
  ad->SetActive(false);
  w->m_adObject = ad;
  // The banner leaves downwards and its clip's end is the goals window's own event.
  L::CloseClip(&root, "TO_BOTTOM", "Mission_Pop", {0, -700, 0});
  root.AddComponent<Banner>();
}

void Result(host::GameObject& root) {
  constexpr int h = 600;
  auto* w = root.AddComponent<GameResultWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_Root = body;
  w->m_titleTxt = L::Title(body, h);
  // Three stamps over their empty places, the middle one raised.
  for (int i = 0; i < 3; ++i) {
    const host::Vector3 at{-140.f + 140.f * static_cast<float>(i), i == 1 ? 175.f : 150.f, 0};
    L::Sprite(body, "StarPlace" + std::to_string(i + 1), "ui_star_empty", at, 110, 110, 3);
    host::GameObject* stamp = L::Child(body, "Stamp" + std::to_string(i + 1), at);
    host::GameObject* star = L::Sprite(stamp, "Star", "ui_star", {}, 110, 110, 4)->gameObject();
    star->SetActive(false);
    ResultStarAni* ani = stamp->AddComponent<ResultStarAni>();
    ani->m_gameresultpop = w;
    ani->star = star;
    stamp->SetActive(false);
    w->m_resultStamps.push_back(stamp);
    // Its burst: eight sparks round the star.
    host::GameObject* burst = L::Child(body, "Burst" + std::to_string(i + 1), at);
    for (int k = 0; k < 8; ++k)
      L::Sprite(burst, "Spark" + std::to_string(k + 1), "ui_star", {}, k % 2 ? 22 : 30, k % 2 ? 22 : 30, 6);
    burst->SetActive(false);
    w->m_effectStar.push_back(burst->AddComponent<StarBurst>());
    // Its coin for the bank, flown there from the stamp on a first clear.
    host::GameObject* coin =
        L::Sprite(L::Child(body, "BankCoin" + std::to_string(i + 1), at), "Coin", "gold_02", {}, 44, 44, 7)
            ->gameObject();
    coin->SetActive(false);
    w->BankCoin.push_back(coin);
  }
  // The coin bank beside the stars, a press opens its offer; the collected stars on the other side.
  host::GameObject* bank = L::Child(body, "Bank", {232, 168, 0});
  BankIcon* icon = bank->AddComponent<BankIcon>();
  icon->BankRoot = L::Button(bank, "Icon", "gold_02", {}, 60, 60, 3, [w] { w->OnClickBankButton(); })->gameObject();
  icon->m_BankOpne = L::Sprite(icon->BankRoot.get(), "Open", "gold_04", {0, 5, 0}, 50, 50, 4)->gameObject();
  icon->m_BankFull = L::Sprite(icon->BankRoot.get(), "Full", "ui_star", {20, 22, 0}, 28, 28, 5)->gameObject();
  icon->m_BankCoinCountText = L::Label(bank, "Count", {0, -44, 0}, 84, 30, 4, 22, true);
  w->m_BankIcon = icon;
  host::UIButton* collect = L::Button(body, "Collect", "ui_rewarditem", {-232, 178, 0}, 60, 60, 3,
                                      [w] { w->OnClickColloctObj(); });
  auto* collected = collect->gameObject()->AddComponent<CollecteIcon>();
  collected->CollecteObj = L::Sprite(collect->gameObject(), "Ready", "ui_star", {20, 22, 0}, 28, 28, 5)->gameObject();
  collected->CollecteText = L::Label(collect->gameObject(), "Count", {0, -54, 0}, 84, 30, 4, 22, true);
  w->m_CollecteIcon = collected;
  // Below the frame: the ad-removal offer.
  host::UIButton* adFree = L::Button(body, "AdFree", "ui_button_orange", {0, -h / 2.f - 50, 0}, 260, 70, 5,
                                     [w] { w->OnClickADFreeButton(); });
  L::Localize(L::Caption(adFree), 2);
  w->m_adfreeBtn = adFree->gameObject();
  w->m_myScore = Body(body, 55, 54);
  host::GameObject* gold = L::Child(body, "Gold", {0, -30, 0});
  L::Sprite(gold, "Coin", "gold_02", {-150, 0, 0}, 52, 52, 3);
  w->m_nowGold = L::Label(gold, "Now", {-40, 0, 0}, 170, 50, 3, 36, true);
  w->m_rewardGold = L::Label(gold, "Reward", {130, 0, 0}, 150, 50, 3, 36, true);
  w->m_rewardGold->gameObject()->AddComponent<ScaleAni>();
  host::UIButton* next = L::Button(body, "Next", "ui_button_green", {0, -130, 0}, 320, 88, 5,
                                   [w] { w->nextlevelclick(); });
  w->m_nextLevel = next->gameObject();
  w->m_nextLabel = L::Caption(next);
  host::UIButton* replay = L::Button(body, "Replay", "ui_button_orange", {-120, -235, 0}, 220, 80, 5,
                                     [w] { w->restartclick(); });
  L::Localize(L::Caption(replay), 204);
  w->m_restart = replay->gameObject();
  host::UIButton* exit = L::Button(body, "Exit", "ui_button_grey", {120, -235, 0}, 220, 80, 5, [w] { w->PlayExit(); });
  L::Localize(L::Caption(exit), 37);
  // Beside next: more gold for a rewarded ad, greyed once taken (next moves aside for it).
  constexpr int aw = 190, ah = 88;
  host::UIButton* more =
      L::Button(body, "AdCoins", "ui_button_green", {165, -130, 0}, aw, ah, 5, [w] { w->NativeClose(); });
  L::Localize(L::Caption(more), 601);
  L::Sprite(more->gameObject(), "AdIcon", "ui_rewarditem", {-aw / 2.f + 12, ah / 2.f - 8, 0}, 40, 40, 8);
  host::GameObject* cover = L::Sprite(more->gameObject(), "Cover", "ui_button_grey", {}, aw, ah, 9)->gameObject();
  L::Sprite(cover, "Check", "ui_check", {}, 50, 50, 10);
  cover->SetActive(false);
  w->m_adObj = more->gameObject();
  w->m_adCoverObj = cover;
  more->gameObject()->SetActive(false);
}

void Continue(host::GameObject& root) {
  constexpr int h = 540;
  auto* w = root.AddComponent<GameContinueWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  host::GameObject* now = L::Child(body, "NowGold", {150, 185, 0});
  L::Sprite(now, "Coin", "gold_02", {-60, 0, 0}, 40, 40, 3);
  w->m_nowgold = L::Label(now, "Gold", {20, 0, 0}, 110, 40, 3, 28, false);
  w->m_infoTxt = Body(body, 110, 80);
  // One picture per continue type: five more moves, with the pieces or the bombs' reprieve it adds.
  const std::vector<std::vector<const char*>> kinds = {{},
                                                       {"Mission_L"},
                                                       {"Mission_L", "Mission_B"},
                                                       {"Mission_TimeBomb"},
                                                       {"Mission_TimeBomb", "Mission_L"},
                                                       {"Mission_TimeBomb", "Mission_L", "Mission_B"}};
  for (std::size_t t = 0; t < kinds.size(); ++t) {
    host::GameObject* pic = L::Child(body, "Type" + std::to_string(t), {0, 10, 0});
    const float n = static_cast<float>(kinds[t].size() + 1);
    float x = -(n - 1) * 50;
    L::Label(pic, "Moves", {x, 0, 0}, 96, 70, 3, 44, true)->SetText("+5");
    for (const char* sprite : kinds[t]) L::Sprite(pic, "Piece", sprite, {x += 100, 0, 0}, 84, 84, 3);
    pic->SetActive(false);
    w->m_continueList.push_back(pic);
  }
  host::GameObject* price = L::Child(body, "Price", {0, -80, 0});
  L::Sprite(price, "Coin", "gold_02", {-70, 0, 0}, 48, 48, 3);
  w->m_continueGoldLabel = L::Label(price, "Gold", {30, 0, 0}, 150, 50, 3, 36, true);
  w->m_continuGold = price;
  host::GameObject* ad = L::Child(body, "Ad", {0, -80, 0});
  L::Localize(L::Label(ad, "Watch", {}, 300, 50, 3, 32, true), 291);
  ad->SetActive(false);
  w->m_freeContinue = ad;
  host::UIButton* give = L::Button(body, "GiveUp", "ui_button_grey", {-130, -190, 0}, 220, 84, 5,
                                   [w] { w->Click_EndGame(); });
  w->m_Endgame = L::Caption(give);
  host::UIButton* go = L::Button(body, "Continue", "ui_button_green", {130, -190, 0}, 220, 84, 5,
                                 [w] { w->Click_Continue(); });
  w->m_keepPlay = L::Caption(go);
}

void Over(host::GameObject& root) {
  constexpr int h = 420;
  auto* w = root.AddComponent<GameOverWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  w->m_infoTxt = Body(body, 40, 160);
  host::UIButton* exit = L::Button(body, "Exit", "ui_button_grey", {-130, -130, 0}, 220, 84, 5,
                                   [w] { w->GameOverExit(); });
  L::Localize(L::Caption(exit), 37);
  host::UIButton* replay = L::Button(body, "Replay", "ui_button_green", {130, -130, 0}, 220, 84, 5,
                                     [w] { w->ReplayClick(); });
  L::Localize(L::Caption(replay), 204);
}

void Pause(host::GameObject& root) {
  constexpr int h = 600;
  auto* w = root.AddComponent<PauseWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  host::UIButton* resume = L::Button(body, "Resume", "ui_button_green", {0, 120, 0}, 320, 84, 5,
                                     [w] { w->resumeClick(); });
  w->m_resume = L::Caption(resume);
  host::UIButton* replay = L::Button(body, "Replay", "ui_button_orange", {0, 5, 0}, 320, 84, 5, [w] { w->Replay(); });
  w->m_replay = L::Caption(replay);
  host::UIButton* quit = L::Button(body, "Quit", "ui_button_grey", {0, -110, 0}, 320, 84, 5, [w] { w->QuitClick(); });
  w->m_quit = L::Caption(quit);
  // The switches: green while on, grey while off, each under its caption.
  struct Switch {
    const char* name;
    int text;
    float x;
    host::Ref<host::GameObject>*on, *off;
    void (PauseWindow::*press)();
  };
  const Switch switches[] = {{"Effect", 611, -90, &w->m_effectOn, &w->m_effectOff, &PauseWindow::EffectSoundSetting},
                             {"Music", 610, 90, &w->m_bgSoundOn, &w->m_bgSoundOff, &PauseWindow::BGSoundSetting}};
  for (const Switch& sw : switches) {
    host::UIButton* b = L::Button(body, sw.name, "ui_button_grey", {sw.x, -215, 0}, 160, 64, 5,
                                  [w, press = sw.press] { (w->*press)(); });
    host::UISprite* on = L::Sprite(b->gameObject(), "On", "ui_button_green", {}, 160, 64, 6);
    host::UISprite* off = L::Sprite(b->gameObject(), "Off", "ui_button_grey", {}, 160, 64, 6);
    L::Localize(L::Label(b->gameObject(), "Caption", {}, 136, 48, 7, 28, true), sw.text);
    *sw.on = on->gameObject();
    *sw.off = off->gameObject();
  }
}

void ItemBuy(host::GameObject& root) {
  constexpr int h = 460;
  auto* w = root.AddComponent<ItemBuyWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_titleTxt = L::Title(body, h);
  w->m_buyLabel = Body(body, 120, 50);
  const char* pictures[] = {"ui_hammer", "ui_bomb", "ui_thunder"};
  for (int k = 0; k < 3; ++k) {
    host::GameObject* pic = L::Child(body, "Item" + std::to_string(k), {116.6f, 20, 0});
    L::Sprite(pic, "Picture", pictures[k], {-230, 0, 0}, 120, 120, 3);
    L::Label(pic, "Count", {-160, -50, 0}, 80, 44, 4, 34, true)->SetText("x" + std::to_string(ItemBuyWindow::kGoldCount));
    w->itemeffectlist.push_back(pic);
    host::GameObject* extra = L::Child(body, "AdItem" + std::to_string(k), {130, 20, 0});
    L::Sprite(extra, "Picture", pictures[k], {}, 90, 90, 3);
    L::Label(extra, "Count", {50, -40, 0}, 70, 40, 4, 30, true)->SetText("x" + std::to_string(ItemBuyWindow::kAdCount));
    extra->SetActive(false);
    w->itemeffectlist2.push_back(extra);
  }
  host::UIButton* buy = L::Button(body, "Buy", "ui_button_orange", {0, -140, 0}, 240, 88, 5, [w] { w->itembuy(); });
  L::Sprite(buy->gameObject(), "Coin", "gold_02", {-78, 0, 0}, 52, 52, 7);
  w->m_itemPriceLabel = L::Label(buy->gameObject(), "Price", {30, 0, 0}, 140, 60, 7, 40, true);
  w->m_But = buy->gameObject();
  host::UIButton* ad = L::Button(body, "Ad", "ui_button_green", {130, -140, 0}, 240, 88, 5,
                                 [w] { w->OnClickAdButton(); });
  L::Localize(L::Caption(ad), 291);
  ad->gameObject()->SetActive(false);
  w->m_AdBut = ad->gameObject();
  host::UIButton* close = L::Button(body, "Close", "ui_button_grey", {kW / 2 - 40, h / 2 - 40, 0}, 64, 64, 6,
                                    [w] { w->BackButtonClick(); });
  L::Caption(close)->SetText("X");
}

void End(host::GameObject& root) {
  root.AddComponent<GameEndWindow>();
  root.SetLayer(host::Camera::kUiLayer);
  root.AddComponent<host::UIPanel>();
  host::GameObject* body = L::Child(&root, "Body");
  L::Sprite(body, "Ribbon", "ui_ribbon", {}, 520, 120, 1);
  // Three stars and no words: bonus time is over, and the result tells the rest.
  for (int i = 0; i < 3; ++i)
    L::Sprite(body, "Star" + std::to_string(i + 1), "ui_star", {(i - 1) * 96.f, i == 1 ? 10.f : 0.f, 0},
              i == 1 ? 84 : 68, i == 1 ? 84 : 68, 2);
}

}  // namespace

void WindowTemplates::RegisterPlayWindows() {
  host::Templates::Register("ui/mission_window", Mission);
  host::Templates::Register("ui/game_result_window", Result);
  host::Templates::Register("ui/game_continue_window", Continue);
  host::Templates::Register("ui/game_over_window", Over);
  host::Templates::Register("ui/pause_window", Pause);
  host::Templates::Register("ui/game_end_window", End);
  host::Templates::Register("ui/item_buy_window", ItemBuy);
}
