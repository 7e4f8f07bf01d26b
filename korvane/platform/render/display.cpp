#include "korvane/platform/render/display.h"

#include <algorithm>
#include <map>

#include "korvane/platform/core/log.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/render/renderer.h"
#include "korvane/platform/render/volume.h"

namespace korvane::platform {
namespace {

constinit std::shared_ptr<Painter> s_Painter;

void AddRenderers(DrawList& list, const Camera* camera) {
  std::multimap<int, Renderer*> seen;
  for (const Ref<Renderer>& renderer : Renderer::all()) {
    if (renderer->IsSeenBy(camera)) seen.emplace(renderer->sortingOrder(), renderer.get());
  }
  list.setWorldToScreen(camera ? camera->worldToScreen() : Matrix(1));
  for (const auto& each : seen) Log::Guard([&] { each.second->Draw(list); });
}

void AddCamera(DrawList& list, Camera& camera) {
  AddRenderers(list, &camera);
  if (!camera.cameraStack()) return;
  for (const Ref<Camera>& overlay : *camera.cameraStack()) {
    if (overlay && overlay->isActiveAndEnabled() && overlay->targetTexture() == camera.targetTexture()) {
      AddRenderers(list, overlay.get());
    }
  }
}

const DepthOfField* ActiveBlur() {
  for (const Ref<Camera>& camera : Camera::all()) {
    const Ref<Volume> volume = camera->GetComponent<Volume>();
    const DepthOfField* blur = volume && volume->enabled() ? volume->depthOfField() : nullptr;
    if (blur && blur->active) return blur;
  }
  return nullptr;
}

void PaintTexture(const DrawList& list, Texture& target) {
  s_Painter->PaintTexture(list, target);
  if (const DepthOfField* blur = ActiveBlur()) blur->Apply(target);
}

}  // namespace

void Display::Install(std::shared_ptr<Painter> painter) { s_Painter = std::move(painter); }

void Display::DrawTargets() {
  for (const Ref<Camera>& camera : Camera::all()) {
    if (!camera->isOverlay()) DrawToTarget(*camera);
  }
}

void Display::DrawToTarget(Camera& camera) {
  if (!s_Painter || !camera.targetTexture()) return;
  DrawList list;
  if (!camera.isOverlay()) list.background = camera.backgroundColor();
  AddCamera(list, camera);
  PaintTexture(list, *camera.targetTexture());
}

void Display::DrawScreen() {
  if (!s_Painter) return;
  if (!ActiveBlur()) return s_Painter->PaintScreen(ComposeScreen());

  Mesh wholeScreen;
  wholeScreen.AddRect(Rect::FromMinMax({0, 0}, Screen::size()), kWhite);
  DrawList list;
  list.Add(wholeScreen, Matrix(1), {Capture()});
  s_Painter->PaintScreen(list);
}

DrawList Display::ComposeScreen() {
  std::vector<Ref<Camera>> cameras = Camera::all();
  std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera->targetTexture() != nullptr; });

  // A base camera paints over all of the screen, so only one of them can be seen.
  auto base = std::ranges::find(cameras, Camera::main());
  if (base == cameras.end()) base = std::ranges::find(cameras, false, &Camera::isOverlay);
  DrawList list;
  list.background = base == cameras.end() ? kBlack : (*base)->backgroundColor().WithAlpha(1);
  if (base != cameras.end()) cameras = {*base};

  for (const Ref<Camera>& camera : cameras) AddCamera(list, *camera);
  AddRenderers(list, nullptr);
  return list;
}

std::shared_ptr<Texture> Display::Capture() {
  if (!s_Painter) throw InvalidOperationException("There is no screen to capture.");
  auto picture = std::make_shared<Texture>(Screen::width(), Screen::height());
  PaintTexture(ComposeScreen(), *picture);
  return picture;
}

}  // namespace korvane::platform
