#pragma once
// Pictures drawn turned by quarter turns or flipped, made once and then blitted unscaled, with the
// pixels and the place SDL's software renderer gives its own turned copy of them. SDL stretches the
// picture to the copy's truncated size, moves its pixels for the turn and the flips, and blits the
// result where the turned corners fall, rounded; an unscaled blit is the same cut by a clip as whole.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

namespace host::sdl {

class TurnedCache {
 public:
  TurnedCache() = default;
  TurnedCache(const TurnedCache&) = delete;
  TurnedCache& operator=(const TurnedCache&) = delete;
  ~TurnedCache();

  // Where SDL_RenderCopyExF(dst, angle in SDL's degrees, flip, centre in the middle) puts its pixels.
  // False for other turns than quarter ones, for unflipped whole turns (SDL copies those plainly), for
  // a place that is a tie SDL's trigonometry decides, and for pictures too big to keep.
  static bool Place(const SDL_FRect& dst, double angle, int flip, SDL_Rect& out);

  // The turned picture of `picture` (a key for it), made from `stretch` (a new picture of the
  // truncated size, freed here) the first time. Null when it cannot be made.
  SDL_Surface* Find(const void* picture, const SDL_FRect& dst, double angle, int flip,
                    const std::function<SDL_Surface*(int w, int h)>& stretch);

  // A new w x h picture of an fw x fh ARGB picture as SDL's copy stretches it (smoothly, or copied
  // as it is at its own size); null when it cannot be made.
  static SDL_Surface* Stretch(const std::uint32_t* argb, int fw, int fh, int w, int h);

  // Sets the picture's own clip rectangle, which a blit from it never uses, to the box its pixels
  // with any alpha cover: a blended blit of that part alone draws the same as the whole.
  static void MarkCover(SDL_Surface* picture);

  void Clear();
  std::size_t size() const { return turned_.size(); }

 private:
  using Key = std::tuple<const void*, int, int, int, int>;  // picture, w, h, quarter turns, flip
  std::map<Key, SDL_Surface*> turned_;
  std::size_t pixels_ = 0;
};

}  // namespace host::sdl
