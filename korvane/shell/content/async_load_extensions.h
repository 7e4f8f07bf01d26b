#pragma once

#include <string>

#include "korvane/platform/async/cancellation.h"
#include "korvane/platform/async/task.h"
#include "korvane/platform/render/sprite_renderer.h"
#include "korvane/platform/ui/image.h"

namespace korvane {

/// Puts sprites in place by name, through `SpriteCache`. `fallback` names the one to use when there is no
/// sprite of that name. Once `cancellationToken` is cancelled, nothing more is changed.
class AsyncLoadExtensions {
 public:
  /// The image is disabled until it has a sprite. An empty name leaves it so, whatever the fallback.
  static Task<> LoadSpriteAsync(Ref<Image> image, std::string spriteName, std::string fallback = {},
                                bool setNativeSize = false, CancellationToken cancellationToken = {});
  /// Fails with `MissingObjectException` when the renderer is destroyed during the load.
  static Task<> LoadSpriteAsync(Ref<SpriteRenderer> spriteRenderer, std::string spriteName,
                                std::string fallback = {}, CancellationToken cancellationToken = {});

  /// The same without a task to wait for; a failure is logged.
  template <class Target, class... Arguments>
  static void LoadSprite(const Ref<Target>& target, Arguments... arguments) {
    LoadSpriteAsync(target, std::move(arguments)...);
  }
};

}  // namespace korvane
