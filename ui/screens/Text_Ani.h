#pragma once
// Text_Ani: a pooled banner holding several bent labels; SetTextAni shows one of them (or none for
// an index outside the list) and hands the banner back to the pool 1.03 s later. The play screen's
// shuffle banner ("ui/PF_ComboText") shows number 6.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

class ArchedText;

class Text_Ani : public host::Component {
 public:
  static constexpr float kShowSeconds = 1.03f;
  static constexpr int kShuffle = 6;

  std::vector<host::Ref<ArchedText>> text_ArchedText;

  void SetTextAni(int index);
};
