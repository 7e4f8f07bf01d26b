#include "korvane/platform/render/texture.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/render/sprite.h"

namespace korvane::platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::size_t kMostSpareTextures = 4;

std::uint64_t s_LastVersion = 0;
constinit std::vector<std::shared_ptr<RenderTexture>> s_Spare;

}  // namespace

Texture::Texture(int width, int height) { Reset(width, height); }

std::shared_ptr<Texture> Texture::Decode(ByteSpan file) {
  const bool isKnown = AsText(file).starts_with("\x89PNG") || AsText(file).starts_with("\xFF\xD8");
  if (!isKnown) throw FormatException("The picture is neither a PNG nor a JPEG.");

  const Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), true),
                       SDL_FreeSurface);
  if (!loaded) throw FormatException(fmt::format("The picture is damaged: {}", SDL_GetError()));
  if (std::max(loaded->w, loaded->h) > kLargestSide) throw FormatException("The picture is too large.");
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) throw FormatException(fmt::format("The picture cannot be converted: {}", SDL_GetError()));

  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch,
                    SDL_PIXELFORMAT_RGBA32, texture->m_Pixels.data(), rgba->w * kBytesPerPixel);
  return texture;
}

Bytes Texture::EncodePng() const {
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_Pixels.data()), m_Width, m_Height, 32,
                                         m_Width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  // Room for a picture that does not compress at all.
  Bytes png(m_Pixels.size() * 2 + 1024);
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
      SDL_RWFromMem(png.data(), static_cast<int>(png.size())), SDL_RWclose);
  if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), false) != 0) {
    throw IOException(fmt::format("Cannot encode a PNG: {}", SDL_GetError()));
  }
  png.resize(SDL_RWtell(stream.get()));
  return png;
}

Color Texture::GetPixel(int x, int y) const {
  const int row = m_Height - 1 - std::clamp(y, 0, m_Height - 1);
  const std::uint8_t* pixel = &m_Pixels[(row * m_Width + std::clamp(x, 0, m_Width - 1)) * kBytesPerPixel];
  return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

std::span<std::uint8_t> Texture::EditPixels() {
  m_Version = ++s_LastVersion;
  return m_Pixels;
}

void Texture::Reset(int width, int height) {
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
    throw ArgumentException(fmt::format("A texture cannot be {} by {} pixels.", width, height));
  }
  m_Width = width;
  m_Height = height;
  m_Pixels = Bytes(static_cast<std::size_t>(width) * height * kBytesPerPixel);
  m_Version = ++s_LastVersion;
}

void FieldData<std::shared_ptr<Texture>>::Read(const DataNode& node, std::shared_ptr<Texture>& value) {
  const std::shared_ptr<Asset> asset = node.isNull() ? nullptr : node.AsAsset();
  const auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
  value = sprite ? sprite->texture() : std::dynamic_pointer_cast<Texture>(asset);
  if (asset && !value) node.Fail("the asset is no Texture");
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
  const auto spare = std::ranges::find(s_Spare, Vector2(width, height), &RenderTexture::size);
  if (spare == s_Spare.end()) return std::make_shared<RenderTexture>(width, height);

  std::shared_ptr<RenderTexture> texture = *spare;
  s_Spare.erase(spare);
  texture->Release();
  return texture;
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture> texture) {
  if (!texture || std::ranges::count(s_Spare, texture) > 0) return;
  if (s_Spare.size() == kMostSpareTextures) s_Spare.erase(s_Spare.begin());
  s_Spare.push_back(std::move(texture));
}

}  // namespace korvane::platform
