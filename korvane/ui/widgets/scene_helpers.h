#pragma once

#include <memory>
#include <vector>

#include "korvane/platform/core/transform.h"
#include "korvane/platform/render/material.h"

namespace korvane {

/// The battle scene's shadow and light, for the script to read and write.
class BattleSceneParams : public Component {
 public:
  static void Describe(Type<BattleSceneParams>& type);

  Vector3 shadowRotation{80, -15, 0};
  Color shadowColor{0, 0, 0, 0.6f};
  Vector3 shadowScale{1};
  Color light2DDarknessColor = kClear;
};

/// Gives the main camera its background colour each time it is enabled.
class CameraColorModifier : public Component {
 public:
  static void Describe(Type<CameraColorModifier>& type);

  Color color = kBlack;

 private:
  void OnEnable() override;
};

/// Has the sprite renderer on its object drawn over those that stand higher on the screen.
class SortingOrderByY : public Component {
 public:
  /// The one applied last.
  int sortingOrder = 0;

 private:
  void Update() override;
};

/// On a phone, swaps costly materials of the sprite renderers on and below its object for a cheap one.
class MobileSpriteRendererMaterialReplacer : public Component {
 public:
  static void Describe(Type<MobileSpriteRendererMaterialReplacer>& type);

 private:
  void Awake() override;

  std::vector<std::shared_ptr<Material>> m_SourceMaterials;
  std::shared_ptr<Material> m_TargetMaterial;
};

/// Two settings for turning the screen. This edition does not act on them.
class ScreenOrientationFixer : public Component {
 public:
  static void Describe(Type<ScreenOrientationFixer>& type);

  float autoRotationDelay = 0.5f;
  float accelerationThreshold = 0.7f;
};

/// Moves its object with the keys W, A, S and D.
class DungeonPlayerController : public Component {
 private:
  void Update() override;
};

}  // namespace korvane
