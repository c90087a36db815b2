#pragma once
// DropInput: a value the gravity walk's dry run reads (a cell's piece, busy flags, drop choice,
// roles; a piece's warp count). Reads and writes as the plain value; every write that changes it
// is counted, class-wide, so a dry run that found nothing to do stays valid while the count holds.
#include <cstdint>

class DropInputs {
 public:
  static std::uint64_t Changes() { return s_changes; }
  // The changes of what decides where each cell takes its pieces from (drop choice, warps, layers,
  // place): a part of Changes().
  static std::uint64_t LayoutChanges() { return s_layout; }
  // For inputs kept in other shapes (a cell's drop directions, its layer summary, the stage).
  static void Touch() { ++s_changes; }
  static void TouchLayout() {
    ++s_layout;
    ++s_changes;
  }

 private:
  static inline std::uint64_t s_changes = 0;
  static inline std::uint64_t s_layout = 0;
};

// `Layout`: the value also decides where cells take their pieces from.
template <class T, bool Layout = false>
class DropInput {
 public:
  DropInput() = default;
  DropInput(T v) : m_v(v) {}
  DropInput(const DropInput& other) : m_v(other.m_v) { Count(); }
  DropInput& operator=(const DropInput& other) { return *this = other.m_v; }
  DropInput& operator=(T v) {
    if (!(v == m_v)) {
      m_v = v;
      Count();
    }
    return *this;
  }
  DropInput& operator++() { return *this = static_cast<T>(m_v + 1); }
  operator T() const { return m_v; }
  T get() const { return m_v; }
  // For a piece pointer.
  T operator->() const { return m_v; }

 private:
  static void Count() {
    if constexpr (Layout)
      DropInputs::TouchLayout();
    else
      DropInputs::Touch();
  }
  T m_v{};
};
