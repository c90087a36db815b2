#pragma once
// ButterflyCombineEffect: the two butterflies that meet over the second cell of a butterfly pair.
//
// A pooled copy taken through EffectManager::BfCombineEffect. SetInfo is a routine the caller starts
// on its own object: it shows the pair for 1.2 s, plays two white blasts, goes back to the pool and
// then calls the action (the pair's flights start there).

#include <functional>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Routine.h"

class Board;
namespace host {
class Animator;
class SpriteRenderer;
class Template;
}  // namespace host

class ButterflyCombineEffect : public host::Component {
 public:
  // Butterfly sprite per colour (index colour - 1).
  std::vector<std::string> m_listSpriteRender;
  int index1 = 0;
  int index2 = 0;
  // The two butterflies.
  std::vector<host::SpriteRenderer*> m_listSpriteAnim;
  std::vector<host::Animator*> anim;

  // The template "PF_BfCombineEffect".
  static const host::Template* RegisterTemplate();

  host::Routine SetInfo(Board* board1, Board* board2, std::function<void()> action);
  // Clears both butterflies and goes back to the pool.
  void Restore();
};
