#pragma once
// DrawnChanges: the transforms and drawn components that changed, told by the change itself, for
// drawers that keep what they worked out from them between frames.
//
// A drawer holds a Reader. Once it has read a transform or sprite it watches it (Transform::Watch,
// SpriteRenderer::Watch); the next change of a watched one (a setter, a move of it or of anything
// above it, its destruction) puts it on the list, once, and stops the watch. Before its next frame
// the drawer reads the list and works out again what is on it alone. A watch is shared by every
// reader: each reader's read starts where its last one ended, and a change made after a reader
// watched is on the list from there on, whoever started the watch.
//
// With no reader nothing is kept (headless play watches nothing and pays for nothing). A reader
// that falls too far behind is told that it lost the list: anything may then have changed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class DrawnChanges {
 public:
  class Reader {
   public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Calls `changed(what)` for each entry put on the list since the last read (a Transform* or a
    // Component*, as const void*; it may be gone, so only compare it). False when the list was lost
    // meanwhile: then the caller treats everything as changed.
    template <class F>
    bool Read(F&& changed) {
      if (next_ < base_) {
        Caught();
        return false;
      }
      for (std::size_t i = static_cast<std::size_t>(next_ - base_); i < list_.size(); ++i) changed(list_[i]);
      Caught();
      return true;
    }

   private:
    friend class DrawnChanges;
    void Caught();
    std::uint64_t next_ = 0;  // the number of the next entry to read
    Reader* nextReader_ = nullptr;
  };

  // Puts a changed transform or component on the list (nothing while no one reads).
  static void Push(const void* what);

  // Entries kept for readers that fall behind; past that the ones furthest behind lose the list.
  static constexpr std::size_t kMostKept = 1u << 14;

 private:
  // Forgets what every reader has read.
  static void Trim();
  // Forgets the entries before number `to`.
  static void Drop(std::uint64_t to);
  static inline std::vector<const void*> list_;
  static inline std::uint64_t base_ = 0;  // the number of list_[0]
  static inline Reader* readers_ = nullptr;
};

}  // namespace host
