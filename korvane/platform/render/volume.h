#pragma once

#include <optional>

#include "korvane/platform/core/component.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {

/// Puts a whole rendering out of focus.
struct DepthOfField {
  static void Describe(Type<DepthOfField>& type);

  void Apply(Texture& picture) const;

  bool active = false;
  /// How far colours spread, as a share of the picture's height.
  float radius = 0.012f;
};

/// Post-processing. On a camera's object, it applies to whatever any camera draws.
class Volume : public Component {
 public:
  static void Describe(Type<Volume>& type);

  /// Null unless the data gives one: "depthOfField": {}. It lives as long as the volume.
  DepthOfField* depthOfField() { return m_DepthOfField ? &*m_DepthOfField : nullptr; }

 private:
  std::optional<DepthOfField> m_DepthOfField;
};

}  // namespace korvane::platform
