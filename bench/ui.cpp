// What a screen costs while nothing on it changes.

#include "bench/harness.h"
#include "korvane/platform/core/input.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/graphic_raycaster.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/layout_group.h"

namespace korvane::bench {
namespace {

constexpr int kRows = 40;
constexpr int kColumns = 50;
constexpr float kFrame = 1.f / 60;

/// Steps frames of a laid-out grid of 2,000 images, with the mouse resting on it.
void RunFrames(benchmark::State& state, bool changeAll) {
  // The canvas, its grid and the list of images are built anew on each call, before the timing
  // starts.
  const Ref<GameObject> canvas = GameObject::CreateRect("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  canvas->AddComponent<VerticalLayoutGroup>();
  std::vector<Ref<Image>> images;
  for (int y = 0; y < kRows; ++y) {
    const Ref<GameObject> row = GameObject::CreateRect("Row", canvas->transform());
    row->rectTransform().setSizeDelta({1280, 18});
    row->AddComponent<HorizontalLayoutGroup>();
    for (int x = 0; x < kColumns; ++x)
      images.push_back(GameObject::CreateRect("Cell", row->transform())->AddComponent<Image>());
  }

  float width = 0;
  // The width goes from 0 to 20, then 24, then 20 again, so each call really changes all the
  // images. Setting an equal size might count as no change.
  const auto resize = [&] {
    width = width == 20 ? 24 : 20;
    for (const Ref<Image>& image : images) image->rectTransform().setSizeDelta({width, 16});
  };
  resize();
  Input::Push({.kind = InputEvent::Kind::PointerMove, .position = {640, 360}});
  // These untimed frames take in the first layout and the pointer's move, so that they do not fall
  // into the timed ones.
  for (int i = 0; i < 3; ++i) Loop::Step(kFrame);

  for (auto _ : state) {
    if (changeAll) resize();
    Loop::Step(kFrame);
  }

  // The last image stands behind the 49 others of its row, so its right edge depends on all their
  // widths: 50 * 20 is 1000, and 50 * 24 is 1200. The mesh is checked too, since a layout can be
  // right while the drawn shape is old.
  const Image& last = *images.back();
  const bool isPlaced = last.rectTransform().offsetMax().x == kColumns * width;
  if (!isPlaced || last.canvasRenderer().mesh.bounds().width != width)
    state.SkipWithError("The grid is stale.");
  canvas->Destroy();
  Loop::Step(kFrame);
}

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  using namespace korvane::bench;
  // The reference resizes all the images in each frame. A frame without changes may cost a tenth
  // of that.
  return Run(argc, argv,
             {{.name = "ui_idle",
               .limit = 0.1,
               .ours = [](benchmark::State& state) { RunFrames(state, false); },
               .reference = [](benchmark::State& state) { RunFrames(state, true); }}});
}
