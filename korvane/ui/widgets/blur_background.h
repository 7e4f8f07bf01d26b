#pragma once

#include <memory>

#include "korvane/platform/async/task.h"
#include "korvane/platform/render/volume.h"
#include "korvane/platform/ui/image.h"

namespace korvane {

/// A full-screen backdrop: one blurred rendering of what the cameras see, in the raw image on its object. The
/// blur is the depth of field of the volume on the UI camera.
class BlurBackground : public Component {
 public:
  enum class CameraType { MainCamera, UICamera };

  enum class GenerateTiming {
    /// At every enabling, into a texture that all such backdrops share.
    OnEnable,
    /// Once, into a texture of its own.
    OnStart,
  };

  static void Describe(Type<BlurBackground>& type);

  /// Makes the backdrop now.
  void Generate();

  /// `tempRT` when it has that share of the screen's size; otherwise a temporary texture that has.
  static std::shared_ptr<RenderTexture> TryGetRenderTexture(std::shared_ptr<RenderTexture> tempRT,
                                                            float renderScale);
  /// Does nothing without a main camera.
  static void RenderCameraIntoRenderTexture(const std::shared_ptr<RenderTexture>& renderTexture,
                                            CameraType cameraType);

  float renderScale = 0.5f;
  /// Tints the backdrop.
  Color backgroundColor = Color::FromBytes(100, 100, 100);
  CameraType cameraType = CameraType::UICamera;
  GenerateTiming generateTiming = GenerateTiming::OnEnable;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  Task<> FitBackgroundSize();
  void SwitchBlur(bool on) const;

  static inline std::shared_ptr<RenderTexture> s_SharedRenderTexture;

  Ref<RawImage> m_RawImage;
  Ref<Volume> m_Volume;
  std::shared_ptr<RenderTexture> m_RenderTexture;
  bool m_HasInited = false;
};

}  // namespace korvane
