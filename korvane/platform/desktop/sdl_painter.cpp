/*
 * Draws a `DrawList` with an SDL renderer, onto the window or into a texture whose pixels are then
 * read back. Both ways set the render target first and then share `Paint`, which clears the target
 * and handles the batches in order: clip, converted vertices, uploaded texture, triangles. Uploads
 * are kept between calls and refreshed when a texture's version changes. A software renderer gets
 * positions in whole pixels, and its upright rectangles are copied instead of drawn as triangles.
 */
#include "korvane/platform/desktop/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <glm/common.hpp>
#include <map>

#include "korvane/platform/device/device.h"

namespace korvane::platform {
namespace {

struct SdlDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

template <class T>
using Owned = std::unique_ptr<T, SdlDeleter>;

/// Far beyond any screen, yet small enough for the software renderer's whole numbers.
constexpr float kFarthestPixel = 16384;

// Call it right after the SDL call in question, since `SDL_GetError` tells only of the latest
// error.
void Check(bool isFine) {
  if (!isFine) throw InvalidOperationException(std::string("Cannot draw: ") + SDL_GetError());
}

SDL_Color ToSdl(Color color) {
  return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

// Rounds both edges and derives the size, so that neighbours still meet: 0 to 1.4 gives a width of
// 1, and 1.4 to 3 starts at 1 with a width of 2.
SDL_Rect Between(Vector2 upperLeft, Vector2 lowerRight) {
  const glm::ivec2 first = glm::round(upperLeft);
  const glm::ivec2 last = glm::round(lowerRight);
  return {first.x, first.y, last.x - first.x, last.y - first.y};
}

Bytes WithoutHues(ByteSpan pixels) {
  Bytes grey(pixels.begin(), pixels.end());
  for (std::size_t i = 0; i < grey.size(); i += Texture::kBytesPerPixel) {
    // The right side is worked out before any of the three channels is overwritten. Alpha stays as
    // it is.
    grey[i] = grey[i + 1] = grey[i + 2] = Color::ToByte(Luminance(grey[i], grey[i + 1], grey[i + 2]) / 255);
  }
  return grey;
}

class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SDL_Window* window) {
    // A software renderer needs some surface to exist; `PaintTexture` draws into a target of its
    // own, so one pixel is enough.
    if (!window) m_NoScreen.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    m_Renderer.reset(window ? SDL_CreateRenderer(window, -1, 0)
                            : SDL_CreateSoftwareRenderer(m_NoScreen.get()));
    SDL_RendererInfo info{};
    Check(m_Renderer && SDL_GetRendererInfo(m_Renderer.get(), &info) == 0);
    // Asked of the renderer rather than inferred from the missing window, because SDL may choose
    // its software renderer for a window too.
    m_IsSoftware = info.flags & SDL_RENDERER_SOFTWARE;
    SDL_SetRenderDrawBlendMode(m_Renderer.get(), SDL_BLENDMODE_BLEND);
  }

  void PaintScreen(const DrawList& list) override {
    glm::ivec2 size;
    // Null stands for the screen. It must be set before the size is asked for, which is that of
    // the current target.
    Check(SDL_SetRenderTarget(m_Renderer.get(), nullptr) == 0);
    Check(SDL_GetRendererOutputSize(m_Renderer.get(), &size.x, &size.y) == 0);
    Paint(list, size);
    SDL_RenderPresent(m_Renderer.get());
  }

  void PaintTexture(const DrawList& list, Texture& target) override {
    const Owned<SDL_Texture> sheet = Create(target, SDL_TEXTUREACCESS_TARGET);
    Check(SDL_SetRenderTarget(m_Renderer.get(), sheet.get()) == 0);
    Paint(list, target.size());
    // Reads from the current target, so `sheet` must still be set and alive here.
    Check(SDL_RenderReadPixels(m_Renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, target.EditPixels().data(),
                               target.width() * Texture::kBytesPerPixel) == 0);
  }

 private:
  /// The renderer's own copy of a texture.
  struct Upload {
    Lifeline source;
    std::uint64_t version = 0;
    Vector2 size;
    Owned<SDL_Texture> texture;
  };

  void Paint(const DrawList& list, Vector2 targetSize) {
    // The keys are addresses, and a new texture may get that of a dead one. Without this step it
    // could be drawn with the old pixels.
    std::erase_if(m_Uploads, [](const auto& each) { return each.second.source.expired(); });
    const Vector2 scale = targetSize / Screen::size();
    // Scales from the screen to the target and turns y around: with a screen of 800 by 600 and a
    // target of 400 by 300, (200, 600) becomes (100, 0).
    const auto toTarget = [&](Vector2 point) {
      point =
          glm::clamp(Vector2(point.x, Screen::size().y - point.y) * scale, -kFarthestPixel, kFarthestPixel);
      // The software renderer cuts off positions and sizes separately, which opens seams between quads.
      return m_IsSoftware ? glm::floor(point + 0.5f) : point;
    };

    const SDL_Color background = ToSdl(list.background);
    SDL_SetRenderDrawColor(m_Renderer.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(m_Renderer.get());

    for (const DrawList::Batch& batch : list.batches()) {
      const Rect clip = batch.clip.value_or(Rect::FromMinMax({0, 0}, Screen::size()));
      // With y turned around, `yMax` gives the upper edge and `y` the lower one.
      const SDL_Rect box = Between(toTarget({clip.x, clip.yMax()}), toTarget({clip.xMax(), clip.y}));
      // Nothing of the batch could show, so its texture need not be uploaded either.
      if (SDL_RectEmpty(&box)) continue;
      SDL_RenderSetClipRect(m_Renderer.get(), &box);

      m_Vertices.clear();
      for (const Vertex& vertex : batch.mesh.vertices) {
        const Vector2 point = toTarget(vertex.position);
        const Vector2 uv = glm::clamp(vertex.uv, 0.f, 1.f);
        // SDL counts texture rows from the top, so v is turned around as well.
        m_Vertices.push_back({{point.x, point.y}, ToSdl(vertex.color), {uv.x, 1 - uv.y}});
      }
      SDL_Texture* texture = batch.texture ? Uploaded(*batch.texture, batch.isGrey) : nullptr;
      m_IsSoftware ? PaintInSoftware(texture, batch.mesh.indices)
                   : PaintTriangles(texture, batch.mesh.indices);
    }
    SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
  }

  void PaintTriangles(SDL_Texture* texture, std::span<const int> indices) {
    // SDL checks every vertex that it is given, so it gets only those in use.
    m_Corners.clear();
    // The indices refer to `m_Vertices`, which `Paint` has just filled for this batch.
    for (const int index : indices) m_Corners.push_back(m_Vertices[index]);
    SDL_RenderGeometry(m_Renderer.get(), texture, m_Corners.data(), static_cast<int>(m_Corners.size()),
                       nullptr, 0);
  }

  /// The software renderer's triangles are unfiltered and lose a texture's last row and column, which maims
  /// glyphs. Its copies do neither, so upright rectangles are copied.
  void PaintInSoftware(SDL_Texture* texture, std::span<const int> indices) {
    while (!indices.empty()) {
      const bool isRect = StartsWithUprightRect(indices);
      isRect ? CopyRect(texture, m_Vertices[indices[1]], m_Vertices[indices[4]])
             : PaintTriangles(texture, indices.first(3));
      // A rectangle uses up two triangles, anything else one, so the number of indices must be a
      // multiple of 3.
      indices = indices.subspan(isRect ? 6 : 3);
    }
  }

  /// As `Mesh::AddRect` makes them: of one colour, clockwise from the lower left, and not mirrored.
  bool StartsWithUprightRect(std::span<const int> indices) const {
    // Two triangles that share a diagonal, such as 0, 1, 2 and 2, 3, 0. Places 0, 1, 2 and 4 then
    // hold the lower left, upper left, upper right and lower right corners.
    if (indices.size() < 6 || indices[3] != indices[2] || indices[5] != indices[0]) return false;
    const std::array corners{m_Vertices[indices[0]], m_Vertices[indices[1]], m_Vertices[indices[2]],
                             m_Vertices[indices[4]]};
    const auto isUpright = [&](SDL_FPoint SDL_Vertex::* point) {
      const SDL_FPoint a = corners[0].*point, b = corners[1].*point, c = corners[2].*point,
                       d = corners[3].*point;
      // Here y points down, so the upper corner b has the smaller y. The texture coordinates were
      // turned around too and pass the same test.
      return a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y && a.x <= d.x && b.y <= a.y;
    };
    const auto hasFirstColor = [&](const SDL_Vertex& each) {
      return std::bit_cast<std::uint32_t>(each.color) == std::bit_cast<std::uint32_t>(corners[0].color);
    };
    return isUpright(&SDL_Vertex::position) && isUpright(&SDL_Vertex::tex_coord) &&
           std::ranges::all_of(corners, hasFirstColor);
  }

  void CopyRect(SDL_Texture* texture, const SDL_Vertex& upperLeft, const SDL_Vertex& lowerRight) {
    const auto between = [&](SDL_FPoint SDL_Vertex::* point, Vector2 scale) {
      return Between(Vector2((upperLeft.*point).x, (upperLeft.*point).y) * scale,
                     Vector2((lowerRight.*point).x, (lowerRight.*point).y) * scale);
    };
    const SDL_Rect to = between(&SDL_Vertex::position, Vector2(1));
    const auto [red, green, blue, alpha] = upperLeft.color;
    if (SDL_RectEmpty(&to)) return;
    if (!texture) {
      SDL_SetRenderDrawColor(m_Renderer.get(), red, green, blue, alpha);
      SDL_RenderFillRect(m_Renderer.get(), &to);
      return;
    }

    glm::ivec2 size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    SDL_Rect from = between(&SDL_Vertex::tex_coord, size);
    // An area narrower than a pixel can round to nothing, or start past the edge. If u is 1 at
    // both ends of a texture 64 wide, x = 64 with width 0 becomes x = 63 with width 1.
    from = {std::min(from.x, size.x - 1), std::min(from.y, size.y - 1), std::max(from.w, 1),
            std::max(from.h, 1)};
    SDL_SetTextureColorMod(texture, red, green, blue);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopy(m_Renderer.get(), texture, &from, &to);
    // The tint stays with the texture, which is kept for later draws, so it goes back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }

  SDL_Texture* Uploaded(const Texture& texture, bool isGrey) {
    // The coloured and the grey form of a texture are separate uploads. A missing entry is created
    // empty here.
    Upload& upload = m_Uploads[{&texture, isGrey}];
    if (upload.version == texture.version()) return upload.texture.get();

    // New pixels of the same size go into the existing SDL texture.
    if (upload.size != texture.size()) {
      upload.texture = Create(texture, SDL_TEXTUREACCESS_STATIC);
      upload.size = texture.size();
    }
    const Bytes grey = isGrey ? WithoutHues(texture.pixels()) : Bytes();
    Check(SDL_UpdateTexture(upload.texture.get(), nullptr, isGrey ? grey.data() : texture.pixels().data(),
                            texture.width() * Texture::kBytesPerPixel) == 0);
    upload.source = texture.lifeline();
    // Noted only after the update has succeeded; if `Check` throws, the next call does not take
    // the upload for current.
    upload.version = texture.version();
    return upload.texture.get();
  }

  Owned<SDL_Texture> Create(const Texture& like, SDL_TextureAccess access) {
    Owned<SDL_Texture> texture(
        SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_RGBA32, access, like.width(), like.height()));
    Check(texture != nullptr);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
  }

  // Members are destroyed in reverse order, which matters here: the uploads go before the renderer
  // that made them, and the renderer before the surface it draws on.
  Owned<SDL_Surface> m_NoScreen;
  Owned<SDL_Renderer> m_Renderer;
  bool m_IsSoftware = false;
  std::map<std::pair<const Texture*, bool>, Upload> m_Uploads;
  // This and `m_Corners` are refilled for each use; as members they keep their memory between
  // batches.
  std::vector<SDL_Vertex> m_Vertices;
  std::vector<SDL_Vertex> m_Corners;
};

}  // namespace

// The renderer is tied to `window`, which must outlive the painter. With a null window,
// `PaintScreen` draws on the one-pixel surface.
std::shared_ptr<Painter> MakeSdlPainter(SDL_Window* window) { return std::make_shared<SdlPainter>(window); }

}  // namespace korvane::platform
