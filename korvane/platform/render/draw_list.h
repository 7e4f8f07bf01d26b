#pragma once

#include <optional>

#include "korvane/platform/render/material.h"
#include "korvane/platform/render/mesh.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {

/// How one mesh is to be drawn.
struct Paint {
  /// Without one the triangles have just their colours.
  std::shared_ptr<const Texture> texture;
  const Material* material = nullptr;
  Color tint = kWhite;
  /// The part of the screen outside which nothing is drawn.
  std::optional<Rect> clip;
  /// Moves the mesh so that its origin lies on a whole pixel, which keeps text crisp.
  bool snapToPixels = false;
};

/// One picture as triangles in screen pixels. Neighbours that are painted alike share a batch.
class DrawList {
 public:
  struct Batch {
    std::shared_ptr<const Texture> texture;
    /// The texture is to be drawn without its hues. The vertices have lost theirs already.
    bool isGrey = false;
    std::optional<Rect> clip;
    Mesh mesh;
  };

  /// Applies to what is added from now on.
  void setWorldToScreen(const Matrix& matrix) { m_WorldToScreen = matrix; }

  /// Throws `ArgumentException` for indices that are not whole triangles of the mesh's vertices.
  void Add(const Mesh& mesh, const Matrix& localToWorld, const Paint& paint);

  const std::vector<Batch>& batches() const { return m_Batches; }

  Color background = kClear;

 private:
  Matrix m_WorldToScreen{1};
  std::vector<Batch> m_Batches;
};

/// How bright a colour looks, in the range of its channels.
inline float Luminance(float red, float green, float blue) {
  return 0.299f * red + 0.587f * green + 0.114f * blue;
}

}  // namespace korvane::platform
