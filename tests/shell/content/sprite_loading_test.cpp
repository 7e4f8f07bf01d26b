/*
 * Checks a cache that shares sprites by name and the helpers that load a sprite into an Image or a
 * SpriteRenderer, with a fallback name. The fixture registers a decoder for a tiny file format and
 * counts its runs, so a test can tell a shared load from a repeated one. The two kinds of target
 * get the same treatment side by side, because they differ when the name is empty, when the load
 * is cancelled and when the target is destroyed.
 */
#include <future>

#include "korvane/platform/render/components.h"
#include "korvane/platform/ui/components.h"
#include "korvane/shell/content/addressable_cache.h"
#include "korvane/shell/content/async_load_extensions.h"
#include "tests/support/content/test_content.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class SpriteLoadingTest : public EngineTest {
 protected:
  SpriteLoadingTest() {
    RegisterRenderComponents();
    RegisterUIComponents();
    // A file's content is the width of its sprite.
    AssetKinds::Register(".width", [this](AssetFile& file) {
      // Counted before the check below, so a decoding that fails counts too.
      ++decodings;
      if (file.bytes.empty()) throw FormatException("No width.");
      // The digit becomes the width and the height is always 2: "4" gives a sprite of 4 by 2, the
      // size expected of the image further down.
      return std::make_shared<Sprite>(std::make_shared<RenderTexture>(file.bytes[0] - '0', 2));
    });
    UseContent(tempFolder, {{"Ace.width", "4"}, {"Back.width", "8"}, {"Torn.width", ""}});
  }

  Ref<Image> NewImage() {
    return Spawn(R"({"rect": {}, "components": [{"type": "Image"}]})")->GetComponent<Image>();
  }
  Ref<SpriteRenderer> NewRenderer() {
    return Spawn(R"({"components": [{"type": "SpriteRenderer"}]})")->GetComponent<SpriteRenderer>();
  }
  static std::string NameOf(const std::shared_ptr<Sprite>& sprite) { return sprite ? sprite->name() : ""; }

  SpriteCache& cache = *SpriteCache::main();
  int decodings = 0;
};

TEST_F(SpriteLoadingTest, CallersShareOneLoadWhichLastsUntilTheRelease) {
  // A weak pointer does not keep the sprite alive, so once the block ends it shows whether the
  // cache does.
  std::weak_ptr<Sprite> ace;
  {
    const auto first = cache.LoadAsync("Ace");
    const auto second = cache.LoadAsync("Ace");
    // Load does not wait: it gives null while the sprite is still on its way. Awaiting the second
    // task is enough to finish the first, as both stand for one load.
    EXPECT_FALSE(cache.Load("Ace"));
    ace = Await(second);
    EXPECT_EQ(first.result(), ace.lock());
  }
  Step();
  EXPECT_EQ(NameOf(cache.Load("Ace")), "Ace");
  EXPECT_TRUE(cache.LoadAsync("Ace").isDone());
  // Names are case-sensitive, and an unknown one gives null without an exception. An empty name is
  // answered at once.
  EXPECT_FALSE(Await(cache.LoadAsync("ace")));
  EXPECT_FALSE(cache.LoadAsync("").result());

  const auto underWay = cache.LoadAsync("Back");
  // The release drops what is loaded, but a load already under way still ends up in the cache.
  cache.Release();
  EXPECT_TRUE(ace.expired());
  Await(underWay);
  EXPECT_TRUE(cache.Load("Back"));
}

TEST_F(SpriteLoadingTest, AFailureGoesToTheFirstCallerAndIsNotRemembered) {
  const auto first = cache.LoadAsync("Torn");
  // The second caller gets null while the first gets the exception, so one broken file is reported
  // once. A single decoding served both.
  EXPECT_FALSE(Await(cache.LoadAsync("Torn")));
  EXPECT_THROW(first.result(), FormatException);
  EXPECT_EQ(decodings, 1);

  // The failed load is tried anew, which brings the count to 2. Nobody awaits a task here, so the
  // error goes to the log even though a fallback was named.
  AsyncLoadExtensions::LoadSprite(NewImage(), "Torn", "Back");
  std::vector<std::string> errors;
  WaitFor([&] { return !(errors = TakeErrors()).empty(); });
  EXPECT_THAT(errors, ElementsAre(HasSubstr("No width.")));
  EXPECT_EQ(decodings, 2);
}

TEST_F(SpriteLoadingTest, TheFallbackStandsInForAMissingSprite) {
  const struct {
    // The second row is where the targets part: an empty name empties an image but gives a
    // renderer its fallback. Joker is not in the content, so it stands for a missing sprite.
    const char *name, *fallback, *inImage, *inRenderer;
  } cases[] = {{"Ace", "Back", "Ace", "Ace"},
               {"", "Back", "", "Back"},
               {"Joker", "Back", "Back", "Back"},
               {"Joker", "", "", ""}};
  const Ref<Image> image = NewImage();
  const Ref<SpriteRenderer> renderer = NewRenderer();
  for (const auto& each : cases) {
    Await(AsyncLoadExtensions::LoadSpriteAsync(image, each.name, each.fallback));
    Await(AsyncLoadExtensions::LoadSpriteAsync(renderer, each.name, each.fallback));
    EXPECT_EQ(NameOf(image->sprite()), each.inImage);
    EXPECT_EQ(image->enabled(), image->sprite() != nullptr);
    EXPECT_EQ(NameOf(renderer->sprite()), each.inRenderer);
  }

  EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(0));
  // The last argument makes the image take the sprite's size. The loads above left it out, and the
  // size stayed zero.
  Await(AsyncLoadExtensions::LoadSpriteAsync(image, "Ace", "", true));
  EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(4, 2));
}

TEST_F(SpriteLoadingTest, CancellingEmptiesAnImageAndLeavesARendererAsItWas) {
  const Ref<Image> image = NewImage();
  const Ref<SpriteRenderer> renderer = NewRenderer();
  image->setSprite(Await(cache.LoadAsync("Back")));
  renderer->setSprite(image->sprite());

  CancellationSource source;
  const Task<> intoImage = AsyncLoadExtensions::LoadSpriteAsync(image, "Ace", "", false, source.token());
  const Task<> intoRenderer = AsyncLoadExtensions::LoadSpriteAsync(renderer, "Ace", "", source.token());
  source.Cancel();
  // Cancelling ends both tasks normally, so awaiting them does not throw.
  Await(intoImage);
  Await(intoRenderer);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(image->sprite());
  EXPECT_EQ(NameOf(renderer->sprite()), "Back");
}

TEST_F(SpriteLoadingTest, ATargetMayBeDestroyedDuringTheLoad) {
  const Ref<Image> image = NewImage();
  const Ref<SpriteRenderer> renderer = NewRenderer();
  // The worker is held up, so that the loads outlast the frame in which their targets go.
  std::promise<void> gate;
  // Sharing the future makes it copyable, and with it the lambda that holds it.
  Tasks::RunOnWorker([opened = gate.get_future().share()] { opened.wait(); });
  const Task<> intoImage = AsyncLoadExtensions::LoadSpriteAsync(image, "Ace");
  const Task<> intoRenderer = AsyncLoadExtensions::LoadSpriteAsync(renderer, "Back");
  image->gameObject().Destroy();
  renderer->gameObject().Destroy();
  Step();
  // The gate has to open before the awaits below; with the worker still blocked, they would wait
  // for loads that cannot finish.
  gate.set_value();
  // A destroyed image is passed over in silence, while a destroyed renderer makes its task throw.
  EXPECT_NO_THROW(Await(intoImage));
  EXPECT_THROW(Await(intoRenderer), MissingObjectException);
}

}  // namespace
}  // namespace korvane::test
