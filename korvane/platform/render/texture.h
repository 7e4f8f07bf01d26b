#pragma once

#include <memory>

#include "korvane/platform/core/asset.h"
#include "korvane/platform/core/math.h"

namespace korvane::platform {

class DataNode;
template <class T>
struct FieldData;

/// A picture. Its pixels are four bytes each (red, green, blue, alpha), row after row from the top.
class Texture : public Asset {
 public:
  static constexpr int kBytesPerPixel = 4;
  static constexpr int kLargestSide = 8192;

  /// Transparent. Throws `ArgumentException` unless both sides are from 1 to `kLargestSide`.
  Texture(int width, int height);

  /// Reads a PNG or a JPEG. Throws `FormatException`.
  static std::shared_ptr<Texture> Decode(ByteSpan file);
  Bytes EncodePng() const;

  int width() const { return m_Width; }
  int height() const { return m_Height; }
  Vector2 size() const { return {m_Width, m_Height}; }

  /// Whether game code is meant to look at the pixels, as the alpha hit test does.
  bool isReadable() const { return m_IsReadable; }
  void setReadable(bool readable) { m_IsReadable = readable; }

  /// Counts from the lower left corner, as the screen does, and clamps to the edges.
  Color GetPixel(int x, int y) const;

  ByteSpan pixels() const { return m_Pixels; }
  /// The pixels to write to. Ask anew for each change: that is how the screen learns of it.
  std::span<std::uint8_t> EditPixels();
  /// Gives it another size, and makes it transparent. Throws as the constructor does.
  void Reset(int width, int height);

  /// Differs after every change, and from that of every other texture.
  std::uint64_t version() const { return m_Version; }

 private:
  int m_Width = 0;
  int m_Height = 0;
  Bytes m_Pixels;
  std::uint64_t m_Version = 0;
  bool m_IsReadable = true;
};

/// {"asset": key} of a texture or of a sprite, whose texture is then meant; or null.
template <>
struct FieldData<std::shared_ptr<Texture>> {
  static constexpr const char* kKind = "Texture or Sprite asset";
  static void Read(const DataNode& node, std::shared_ptr<Texture>& value);
};

/// A texture that a camera or a video draws into. A ".rendertexture" file is {"width": 640, "height": 360}.
class RenderTexture : public Texture {
 public:
  using Texture::Texture;

  /// A transparent texture: one that was given back, when one of this size waits.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
  static void ReleaseTemporary(std::shared_ptr<RenderTexture> texture);

  /// Forgets what was drawn. It can be drawn into again.
  void Release() { Reset(width(), height()); }
};

}  // namespace korvane::platform
