#pragma once

#include <memory>
#include <string>

#include "korvane/platform/core/transform.h"
#include "korvane/platform/render/material.h"

namespace korvane {

/// Leaves a fading afterimage each time its object has moved `distanceThreshold`, between `Init` and `Clear`.
class GhostTrailEffectBase : public Component {
 public:
  static void Describe(Type<GhostTrailEffectBase>& type);

  virtual void Init();
  virtual void Clear() { m_HasInit = false; }

  /// Given to every ghost, with its colour property set to `effectColor`. May be left out.
  std::shared_ptr<Material> effectMaterial;
  std::string shaderColorPropertyName = "_MainColor";
  Color effectColor{0, 1, 1, 1};
  /// In world units.
  float distanceThreshold = 0.5f;
  float fadeDuration = 0.5f;
  /// Whether enabling it calls `Init`.
  bool autoInit = true;

 protected:
  /// Leaves one ghost.
  virtual void Draw() = 0;

  int m_ShaderColorPrpoertyID = 0;

 private:
  void Awake() override { m_ShaderColorPrpoertyID = Material::PropertyToID(shaderColorPropertyName); }
  void OnEnable() override;
  void Update() override;

  float m_MoveDistanceCounter = 0;
  Vector3 m_LastPosition;
  bool m_HasInit = false;
};

}  // namespace korvane
