#include "ui/windows/GoldCountUp.h"

#include "host/widgets/UILabel.h"
#include "services/SoundManager.h"

int GoldCountUp::Step(int added) {
  if (added < 100) return 20;
  if (added < 500) return 50;
  if (added <= 5000) return 200;
  if (added <= 49999) return 1000;
  if (added < 500000) return 10000;
  return 50000;
}

std::string GoldCountUp::N0(long long value) {
  const bool negative = value < 0;
  const std::string digits = std::to_string(negative ? -value : value);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void GoldCountUp::Start(host::UILabel* label, int total, int added) {
  if (!running_ && label) {
    orgColor_ = label->color();
    orgSize_ = 30;
  }
  label_ = label;
  total_ = total;
  addmoney = added;
  nowMoney = total - added;
  movegab = Step(added);
  if (label) label->SetFontSize(40);
  SoundManager::Instance()->PlayEffect("coin", false, 0.6f);
  running_ = true;
}

bool GoldCountUp::Tick() {
  if (!running_) return false;
  host::UILabel* label = label_.get();
  if (addmoney > 0) {
    nowMoney += movegab;
    addmoney -= movegab;
    if (label) label->SetText(N0(nowMoney));
    return true;
  }
  if (label) {
    label->SetText(N0(total_));
    label->SetFontSize(orgSize_);
    label->SetColor(orgColor_);
  }
  running_ = false;
  return false;
}
