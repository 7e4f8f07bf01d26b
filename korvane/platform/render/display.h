#pragma once

#include "korvane/platform/render/draw_list.h"

namespace korvane::platform {

class Camera;

/// Turns draw lists into pixels. A list covers `Screen::size()`, and is stretched to fill its target.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void PaintScreen(const DrawList& list) = 0;
  virtual void PaintTexture(const DrawList& list, Texture& target) = 0;
};

/// Draws what the cameras see. Until a painter is installed, which `Window` does, nothing is drawn.
class Display {
 public:
  /// Null takes the painter away.
  static void Install(std::shared_ptr<Painter> painter);

  /// Draws every base camera that has a target texture.
  static void DrawTargets();
  /// Does nothing for a camera without a target texture.
  static void DrawToTarget(Camera& camera);
  static void DrawScreen();

  /// What the screen would show now.
  static DrawList ComposeScreen();
  /// The same as a picture. Throws `InvalidOperationException` without a painter.
  static std::shared_ptr<Texture> Capture();
};

}  // namespace korvane::platform
