#include "korvane/platform/render/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/render/sprite_renderer.h"
#include "korvane/platform/render/volume.h"

namespace korvane::platform {
namespace {

std::shared_ptr<Asset> DecodePicture(AssetFile& file) {
  try {
    return std::make_shared<Sprite>(Texture::Decode(file.bytes));
  } catch (const FormatException& error) {
    throw FormatException(file.name + ": " + error.what());
  }
}

std::shared_ptr<Asset> DecodeMaterial(AssetFile& file) {
  auto material = std::make_shared<Material>();
  ReadValue(DataFile(file).root(), *material);
  return material;
}

std::shared_ptr<Asset> DecodeRenderTexture(AssetFile& file) {
  const DataFile data(file);
  data.root().AllowOnly({"width", "height"});
  const auto side = [&](const std::string& name) {
    return static_cast<int>(data.root().Require(name).AsInteger(1, Texture::kLargestSide));
  };
  return std::make_shared<RenderTexture>(side("width"), side("height"));
}

}  // namespace

void RegisterRenderComponents() {
  ComponentTypes::Register<Camera, SpriteRenderer, Volume>();
  for (const char* extension : {".png", ".jpg", ".jpeg"}) AssetKinds::Register(extension, DecodePicture);
  AssetKinds::Register(".sprite", [](AssetFile& file) { return std::make_shared<Sprite>(file); });
  AssetKinds::Register(".mat", DecodeMaterial);
  AssetKinds::Register(".rendertexture", DecodeRenderTexture);
}

}  // namespace korvane::platform
