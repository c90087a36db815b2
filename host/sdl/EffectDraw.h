#pragma once
// EffectDraw: the renderer's drawing of particle systems, textured meshes and additive sprites, kept
// apart from Renderer.cpp. Particles are worked out from the emitter's state alone with a random
// source of their own (a hash of the system and the particle's number), never the game's, so
// drawing changes nothing in a play. Textured meshes repeat their picture along u: SDL draws
// texture coordinates in 0..1 only, so each triangle is cut at every whole u and each piece drawn
// with its u moved back into 0..1. Everything here draws both sides of a triangle.
//
// Offscreen, triangles are filled straight into the output surface, one pass over the pixels each
// covers (pixel centres, top-left fill rule, the atlas sampled at the nearest texel): SDL's software
// geometry fills every triangle into a scratch surface of its own and then blends that over.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/view/BlendMode.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace host {
class Camera;
class ParticleSystem;
class Transform;
struct Mesh;
}  // namespace host

namespace host::sdl {

class SpriteBook;
struct SpriteFrame;

// One particle as drawn: a frame of the book at a centre (pixels, origin lower left).
struct ParticleQuad {
  const SpriteFrame* frame = nullptr;
  Vector2 centre;
  float size = 0;  // pixels, the larger side
  Color color;
};

class EffectDraw {
 public:
  // Out of line: the members hold SDL types that only the source file sees whole.
  explicit EffectDraw(SpriteBook& book);
  ~EffectDraw();
  EffectDraw(const EffectDraw&) = delete;
  EffectDraw& operator=(const EffectDraw&) = delete;

  // The live particles of the system, seen by the camera at `ppu` pixels a unit; `out` is refilled
  // (its storage kept between calls).
  void Particles(const ParticleSystem& ps, const Camera& camera, float ppu, std::vector<ParticleQuad>& out);

  // The mesh's triangles in SDL's pixels (origin top left, `height` the output's height); with a
  // frame, its uv mapped into the frame's part of the atlas, cut at whole u. False when an index
  // lies outside the vertices.
  static bool MeshGeometry(const Mesh& mesh, const Transform& t, const Camera& camera, int height,
                           const SpriteFrame* frame, int atlasWidth, int atlasHeight, Color tint,
                           std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

  // The whole pixels (SDL's, origin top left) each pair of the mesh's triangles may touch, as
  // boxes; none for no mesh or indices outside its vertices.
  static void MeshBoxes(const Mesh* mesh, const Transform& t, const Camera& camera, int height, std::vector<Rect>& out);

  // The quads as textured triangles in SDL's pixels: one geometry call draws a whole system, where
  // a copy per particle would stretch each picture through a scratch surface.
  static void ParticleGeometry(const std::vector<ParticleQuad>& quads, int height, int atlasWidth, int atlasHeight,
                               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

  // Triangles drawn with the blend mode (texture null: vertex colours only; a texture is the
  // book's atlas). With `target`, the ARGB surface the renderer draws into, they are filled
  // straight into it inside the renderer's clip; otherwise through SDL.
  void Geometry(SDL_Renderer* sdl, SDL_Surface* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices, BlendMode blend);

  // A frame of the atlas added onto what is drawn (stretched over dst, SDL's pixels), tinted by
  // `color` times its alpha; `rotation` in degrees counter-clockwise, `flip` SDL's flip bits.
  static void Additive(SDL_Renderer* sdl, SDL_Texture* atlas, const SpriteFrame& f, float x, float y, float w, float h,
                       Color color, float rotation, int flip);

  // A mesh's triangles, drawn as Geometry does. Offscreen, one drawn alike a second time (the
  // floor's outline, every frame) is painted once into a picture of its own, which is copied from
  // then on: SDL skips the picture's clear runs. The last eight such meshes are kept (by what they
  // draw, so a mesh that moves or changes is a new one). Additive meshes are always filled.
  // `print`, when given, is PrintOf of these vertices and indices, worked out once by the caller.
  void DrawMesh(SDL_Renderer* sdl, SDL_Surface* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices, BlendMode blend, const std::uint64_t* print = nullptr);

  // Forget the frames looked up and the pictures kept (the book was rebuilt).
  void Reset();

  // The renderer's way: once a frame, before anything is drawn, each mesh of the frame is settled,
  // and all of that frame's draws of it agree (a partial frame may draw it in several boxes). One
  // settled alike in an earlier frame gets its picture now. True when it is drawn from its picture.
  void BeginFrame() { ++frame_, settling_ = true; }
  bool SettleMesh(SDL_Surface* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                  const std::vector<int>& indices, BlendMode blend, const std::uint64_t* print = nullptr);
  // What a mesh draws, folded: equal prints draw the same pixels.
  static std::uint64_t PrintOf(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices);

 private:
  const std::vector<const SpriteFrame*>& Sheet(std::string_view sprite, int frames);
  bool Direct(SDL_Surface* target, SDL_Texture* texture) const;
  static SDL_Rect ClipOf(SDL_Renderer* sdl, SDL_Surface* target);
  void FillAll(SDL_Surface* target, const SDL_Rect& clip, bool textured, const std::vector<SDL_Vertex>& vertices,
               const std::vector<int>& indices, BlendMode blend);
  void FillRectangle(SDL_Surface* target, const SDL_Vertex& p, const SDL_Vertex& r, BlendMode blend, int x0, int y0,
                     int x1, int y1);
  void Fill(SDL_Surface* target, const SDL_Vertex* corners, bool textured, BlendMode blend, int x0, int y0, int x1,
            int y1);
  SpriteBook& book_;
  std::map<std::string, std::vector<const SpriteFrame*>, std::less<>> sheets_;
  std::string key_;
  std::vector<int> columns_;  // FillRectangle's texel column per pixel column
  bool straight_ = false;     // filling a kept picture
  struct KeptMesh {
    std::uint64_t print = 0;
    SDL_Surface* picture = nullptr;  // null: seen once
    int x = 0, y = 0;  // where the picture goes (SDL pixels)
    std::uint64_t lastUse = 0;
    std::uint64_t settled = 0;  // the frame it was last settled in
  };
  bool Picture(KeptMesh& k, SDL_Surface* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
               const std::vector<int>& indices, BlendMode blend);
  std::uint64_t frame_ = 0;
  bool settling_ = false;
  static constexpr std::size_t kKeptMeshes = 8;
  std::vector<KeptMesh> kept_;
  std::uint64_t uses_ = 0;
  std::vector<SDL_Vertex> shifted_;
};

}  // namespace host::sdl
