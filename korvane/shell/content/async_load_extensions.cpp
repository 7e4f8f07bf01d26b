/*
 * Loads a sprite through the shared cache, tries the fallback name when there is none, and sets
 * the result on the target. Both versions are coroutines, so after a load they check the token
 * again before they touch the target.
 */
#include "korvane/shell/content/async_load_extensions.h"

#include "korvane/shell/content/addressable_cache.h"

namespace korvane {

Task<> AsyncLoadExtensions::LoadSpriteAsync(Ref<Image> image, std::string spriteName, std::string fallback,
                                            bool setNativeSize, CancellationToken cancellationToken) {
  image->setEnabled(false);
  image->setSprite(nullptr);
  if (spriteName.empty() || cancellationToken.isCancellationRequested()) co_return;

  std::shared_ptr<Sprite> sprite = co_await SpriteCache::main()->LoadAsync(spriteName);
  // An empty fallback needs no test, since the cache answers an empty key with null.
  if (!sprite && !cancellationToken.isCancellationRequested())
    sprite = co_await SpriteCache::main()->LoadAsync(fallback);
  if (!image || cancellationToken.isCancellationRequested()) co_return;

  image->setSprite(sprite);
  if (!sprite) co_return;
  image->setEnabled(true);
  if (setNativeSize) image->SetNativeSize();
}

Task<> AsyncLoadExtensions::LoadSpriteAsync(Ref<SpriteRenderer> spriteRenderer, std::string spriteName,
                                            std::string fallback, CancellationToken cancellationToken) {
  for (const std::string& name : {spriteName, fallback}) {
    if (cancellationToken.isCancellationRequested()) co_return;
    const std::shared_ptr<Sprite> sprite = co_await SpriteCache::main()->LoadAsync(name);
    if (cancellationToken.isCancellationRequested()) co_return;
    // Without a sprite for the first name this sets null, so the renderer stays empty while the
    // fallback loads.
    spriteRenderer->setSprite(sprite);
    if (sprite) co_return;
  }
}

}  // namespace korvane
