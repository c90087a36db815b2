#include "host/sdl/Renderer.h"

#include "host/sdl/RendererImpl.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"
#include "host/sdl/BmpWriter.h"
#include "host/sdl/FrontPass.h"
#include "host/sdl/JpegWriter.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/Screen.h"
#include "host/view/ScreenCapture.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextMesh.h"

namespace host::sdl {

using namespace render;

// Each renderer is the screen capture's source while it lives (the latest one wins).
Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->self = this;
  ScreenCapture::SetSource(
      this,
      [this] {
        return RgbImage{width(), height(), ReadRgb()};
      },
      [](const RgbImage& image, int quality) {
        return JpegWriter::Encode(image.rgb, image.width, image.height, quality);
      });
}
Renderer::~Renderer() { ScreenCapture::ClearSource(this); }

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
  auto impl = std::make_unique<Impl>();
  impl->surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl->surface) impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->sdl) {
    Log::Error(std::string("Renderer: cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  impl->ownsRenderer = true;
  impl->target = impl->surface;
  if (!impl->Init()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(void* sdlRenderer) {
  auto impl = std::make_unique<Impl>();
  impl->sdl = static_cast<SDL_Renderer*>(sdlRenderer);
  if (!impl->sdl || !impl->Init()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::OutputResized() {
  impl_->UpdateSize();
  impl_->ForgetDrawables();
}

int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }

std::string Renderer::driverName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->sdl, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

SpriteBook& Renderer::spriteBook() { return impl_->book; }
FontBook& Renderer::fontBook() { return impl_->fonts; }

void Renderer::SetSortingLayers(std::vector<std::string> names) {
  impl_->layers = std::move(names);
  for (Impl::KeptSprite& kept : impl_->keptSprites) kept.rankedAt = 0;
  for (Impl::Drawable& d : impl_->drawables) d.fresh = false;
  ++impl_->freshLost;
}

std::uint64_t Renderer::AddDrawer(Drawer drawer) {
  const std::uint64_t token = impl_->nextToken++;
  impl_->drawers.emplace_back(token, std::move(drawer));
  return token;
}

void Renderer::RemoveDrawer(std::uint64_t token) {
  auto& d = impl_->drawers;
  d.erase(std::remove_if(d.begin(), d.end(), [token](const auto& e) { return e.first == token; }), d.end());
}

void Renderer::DrawScene() {
  // Never into a window surface SDL has let go (nor at all while no new frame could be made).
  if (!impl_->OnWindowSurface()) impl_->UpdateSize();
  if (!impl_->OnWindowSurface()) return;
  impl_->havePrint = false;
  DrawAll();
}

bool Renderer::DrawSceneIfChanged() {
  Impl& m = *impl_;
  if (!m.OnWindowSurface()) m.UpdateSize();
  if (!m.OnWindowSurface()) return false;
  m.probing = true;
  m.print = std::uint64_t(m.width) << 32 | std::uint32_t(m.height);
  DrawAll();
  m.probing = false;
  if (m.havePrint && m.print == m.presentedPrint) return false;
  const std::uint64_t print = m.print;
  m.reuse = true;
  DrawAll();
  m.reuse = false;
  m.presentedPrint = print;
  m.havePrint = true;
  return true;
}

void Renderer::Invalidate() {
  impl_->havePrint = false;
  impl_->showAll = true;
}

std::uint64_t Renderer::drawnFrames() const { return impl_->drawnFrames; }

// The frame: every camera's sorted list and its drawers' calls, lowest depth first, make one list;
// the software renderer starts it from the kept layer and draws what the layer does not hold.
void Renderer::DrawAll() {
  Impl& m = *impl_;
  if (Screen::width() != m.width || Screen::height() != m.height) Screen::SetSize(m.width, m.height);
  if (!m.probing) {
    SDL_RenderSetClipRect(m.sdl, nullptr);
    m.clipSet = false;
    m.inFrame = true;
    ++m.drawnFrames;
  }
  const std::vector<Camera*>& cameras = Camera::all();
  // The draw that follows a probe in the same frame takes the list the probe made.
  if (!m.reuse) {
    for (auto& [key, shape] : m.bolts) shape.used = false;
    for (auto& [key, kept] : m.keptMeshes) kept.used = false;
    m.itemsUsed = 0;
    m.effectVertices.clear();
    m.effectIndices.clear();
    m.frame.Clear();
    m.callCount = 0;
    ++m.collects;
    m.effects.BeginFrame();
    // The walk's drawing part is kept until the walk changes (a death moves it too); what changed
    // since the last frame is told by the places it was read from.
    m.TakeChanges();
    if (m.walkedAt != Component::walkVersion()) m.Rewalk();
    m.sortSlot = 0;
    // Lowest depth first.
    for (std::size_t i = cameras.size(); i-- > 0;) DrawCamera(*cameras[i], i + 1 == cameras.size());
    m.items.resize(m.itemsUsed);
    m.sorted.resize(m.sortSlot);
    // What is lifted in front comes last in the list, over every camera.
    m.recording = true;
    m.recordClipped = false;
    DrawInFront(*this);
    m.recording = false;
  }
  // The probe draws every entry over the background: the kept layer shows the same.
  const bool fromLayer = m.keepLayer && !m.probing;
  if (fromLayer)
    m.StartFromLayer();
  else
    m.Background();
  const Impl::Frame& drawn = fromLayer ? m.lastFrame : m.frame;
  if (fromLayer && m.partialFrame) {
    // Only where the list changed: each box from the layer, then what the layer leaves out, cut to it.
    m.partialBroken = false;
    // Most of the list is in the layer: what is not is picked out once for all the boxes.
    m.overLayer.clear();
    for (std::size_t i = 0; i < drawn.draws.size(); ++i)
      if (!drawn.draws[i].inLayer) m.overLayer.push_back(i);
    for (const SDL_Rect& box : m.partial) {
      m.CopyLayer(box);
      m.limitSet = true;
      m.limit = box;
      const Box b{float(box.x), float(box.y), float(box.x + box.w), float(box.y + box.h)};
      for (const std::size_t i : m.overLayer) {
        const Box& at = drawn.draws[i].bounds;
        if (!at.Touches(b) || !m.PartsTouch(drawn, drawn.draws[i], b)) continue;
        m.cutting = at.x0 < b.x0 || at.y0 < b.y0 || at.x1 > b.x1 || at.y1 > b.y1;
        m.DrawEntry(*this, drawn, i);
      }
      m.limitSet = false;
    }
    if (m.partialBroken) m.CopyLayer({0, 0, m.width, m.height});
  }
  if (!fromLayer || !m.partialFrame || m.partialBroken)
    for (std::size_t i = 0; i < drawn.draws.size(); ++i)
      if (!drawn.draws[i].inLayer) m.DrawEntry(*this, drawn, i);
  if (!m.probing) {
    m.UseClip(false, {});
    m.inFrame = false;
    m.lastValid = m.keepLayer && m.surface;
    if (fromLayer && m.partialFrame && !m.partialBroken)
      m.shown.insert(m.shown.end(), m.partial.begin(), m.partial.end());
    else
      m.showAll = true;
  }
  for (auto it = m.bolts.begin(); it != m.bolts.end();) it = it->second.used ? std::next(it) : m.bolts.erase(it);
  for (auto it = m.keptMeshes.begin(); it != m.keptMeshes.end();)
    it = it->second.used ? std::next(it) : m.keptMeshes.erase(it);
}

// One camera's part of the frame's list: its components back to front, then its drawers' calls.
void Renderer::DrawCamera(const Camera& camera, bool /*first*/) {
  Impl& m = *impl_;
  const float ppu = static_cast<float>(m.height) / (2.f * std::max(camera.orthographicSize(), 1e-6f));
  Collect(camera, ppu);
  m.recording = true;
  m.recordClipped = false;
  for (auto& [token, drawer] : m.drawers) drawer(*this, camera);
  m.recording = false;
}

void Renderer::Impl::DrawEntry(Renderer& r, const Frame& f, std::size_t index) {
  const SpriteDraw& d = f.draws[index];
  if (d.call >= 0) {
    if (probing)
      Mix(d.print);
    else if (!d.bounds.empty())
      DrawCall(calls[std::size_t(d.call)]);
    return;
  }
  // A mesh, line, bolt or particle system: what it draws is its print.
  if (probing && d.printed) {
    Mix(d.print);
    return;
  }
  if (!UseClip(false, {})) return;
  // Only a sprite's draw carries its fold: the probe then reads nothing of its item.
  if (probing && d.printedFor == PrintedFor()) {
    Mix(d.print);
    return;
  }
  const Item& item = items[std::size_t(d.item)];
  if (item.kind == Item::Kind::Sprite) {
    DrawPrepared(d, f.clips);
    if (d.labelled) r.LabelPlaceholder(static_cast<SpriteRenderer*>(item.component)->sprite(), d.rect);
    return;
  }
  DrawItem(r, item);
}

void Renderer::Impl::DrawItem(Renderer& r, const Item& item) {
  Impl& m = *this;
  const Camera& camera = *item.camera;
  const float ppu = item.ppu;
  auto screen = [&](Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
  };
  {
    GameObject* go = item.component->gameObject();
    const Transform& t = go->transform();
    switch (item.kind) {
      case Item::Kind::Sprite: break;
      case Item::Kind::Mesh: {
        auto* mf = static_cast<MeshFilter*>(item.component);
        const auto& mesh = mf->mesh();
        if (!mesh || mesh->vertices.empty()) break;
        const SpriteFrame* picture = mf->sprite().empty() ? nullptr : &m.book.Find(mf->sprite());
        // Worked out with the list.
        const MeshKept* kept = item.mesh && !item.mesh->indices.empty() ? item.mesh : nullptr;
        if (!kept && !EffectDraw::MeshGeometry(*mesh, t, camera, m.height, picture, m.book.atlasWidth(),
                                               m.book.atlasHeight(), mf->color(), m.vertices, m.indices)) {
          if (m.reportedMeshes.insert(mf).second)
            Log::Warning("Renderer: mesh on " + go->name() + " has indices outside its vertices");
          break;
        }
        SDL_Texture* texture = picture ? m.atlas : nullptr;
        // The print worked out with the list goes with its geometry only.
        const std::uint64_t* print = kept ? kept->EffectPrint(texture) : nullptr;
        m.effects.DrawMesh(m.sdl, m.target, texture, kept ? kept->vertices : m.vertices,
                           kept ? kept->indices : m.indices, mf->blendMode(), print);
        break;
      }
      case Item::Kind::Line:
      case Item::Kind::Bolt:
      case Item::Kind::Particles: {
        // Worked out with the list.
        if (item.indexCount == 0) break;
        const auto vb = m.effectVertices.begin() + item.vertexBegin;
        const auto ib = m.effectIndices.begin() + item.indexBegin;
        m.vertices.assign(vb, vb + item.vertexCount);
        m.indices.assign(ib, ib + item.indexCount);
        const bool particles = item.kind == Item::Kind::Particles;
        const BlendMode blend = particles ? static_cast<ParticleSystem*>(item.component)->blendMode() : BlendMode::Normal;
        m.effects.Geometry(m.sdl, m.target, particles ? m.atlas : nullptr, m.vertices, m.indices, blend);
        break;
      }
      case Item::Kind::Text: {
        auto* text = static_cast<TextMesh*>(item.component);
        const float h = text->size() * std::fabs(t.lossyScale().y) * ppu;
        if (h < 1.f) break;
        const Vector2 c = screen(t.position());
        TextStyle style;
        style.size = static_cast<int>(std::lround(h));
        style.color = text->color();
        // Play-field labels carry a dark outline, 2 px at 128 px a cell.
        style.outline = std::max(1, static_cast<int>(std::lround(2.f * 0.72f * ppu / 128.f)));
        r.DrawText(text->text(), {c.x - 16 * h, c.y - h, 32 * h, 2 * h}, style);
        break;
      }
    }
  }
}

void Renderer::Present() {
  if (impl_->window)
    impl_->ShowOnWindow();
  else if (!impl_->surface)
    SDL_RenderPresent(impl_->sdl);
}

}  // namespace host::sdl
