#pragma once
// AddUITextList: appends its label's text to the text list on its object each time it is shown, and
// once more on its first frame, with the list scrolled back to the top first.

#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UITextList;
}

class AddUITextList : public host::Component {
 public:
  host::Ref<host::UITextList> m_UITextList;
  std::string m_Text;

  void Awake() override;
  void OnEnable() override { Append(); }
  void Start() override { Append(); }

 private:
  void Append();
};
