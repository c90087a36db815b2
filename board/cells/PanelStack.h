#pragma once
// PanelStack: a cell's layer list (index 0 lowest, the last entry topmost) that keeps a summary of
// its layers' rule flags.
//
// The gravity walk asks every cell each frame pieces fall whether its layers let a piece sit, fall
// or pass; reading that off each layer object waited on memory for every one. A layer's flags are
// fixed once it is made, so the summary only changes with the list, and every change goes through
// here: the list cannot be edited behind its back.
#include <cstdint>
#include <vector>

#include "board/cells/DropInput.h"
#include "board/layers/Panel.h"

class PanelStack {
 public:
  using const_iterator = std::vector<Panel*>::const_iterator;
  using const_reverse_iterator = std::vector<Panel*>::const_reverse_iterator;

  const_iterator begin() const { return m_list.begin(); }
  const_iterator end() const { return m_list.end(); }
  const_reverse_iterator rbegin() const { return m_list.rbegin(); }
  const_reverse_iterator rend() const { return m_list.rend(); }
  std::size_t size() const { return m_list.size(); }
  bool empty() const { return m_list.empty(); }
  Panel* operator[](std::size_t i) const { return m_list[i]; }
  Panel* back() const { return m_list.back(); }

  void push_back(Panel* p) {
    m_list.push_back(p);
    Refresh();
  }
  void pop_back() {
    m_list.pop_back();
    Refresh();
  }
  const_iterator erase(const_iterator it) {
    const auto next = m_list.erase(it);
    Refresh();
    return next;
  }
  void clear() {
    m_list.clear();
    Refresh();
  }

  // Every layer lets a piece sit on the cell.
  bool AllItemExist() const { return (m_flags & kAllExist) != 0; }
  // Every layer lets the cell's piece fall.
  bool AllItemDrop() const { return (m_flags & kAllDrop) != 0; }
  // Some layer holds the cell shut: no piece and it does not go away.
  bool AnyFixed() const { return (m_flags & kAnyFixed) != 0; }
  // Some layer is an empty (pass-through) cell.
  bool HasEmpty() const { return (m_flags & kHasEmpty) != 0; }

 private:
  static constexpr std::uint8_t kAllExist = 1, kAllDrop = 2, kAnyFixed = 4, kHasEmpty = 8;

  void Refresh() {
    std::uint8_t f = kAllExist | kAllDrop;
    for (const Panel* p : m_list) {
      if (!p->ItemExist) f &= ~kAllExist;
      if (!p->ItemDrop) f &= ~kAllDrop;
      if (!p->ItemExist && !p->PanelDestroy) f |= kAnyFixed;
      if (p->m_PanelType == PanelType::Default_Empty) f |= kHasEmpty;
    }
    if (f != m_flags) DropInputs::TouchLayout();
    m_flags = f;
  }

  std::vector<Panel*> m_list;
  std::uint8_t m_flags = kAllExist | kAllDrop;
};
