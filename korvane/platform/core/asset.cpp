/*
 * Turns a named file of bytes into an asset through a table from extension to decoder. The table
 * starts with the built-in kinds, and `Register` adds to it or replaces an entry. `Decode` wraps
 * the file's resolver to measure the references that the decoder follows, then sets key and depth
 * on the result.
 */
#include "korvane/platform/core/asset.h"

#include <algorithm>
#include <map>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/scene.h"

namespace korvane::platform {
namespace {

std::shared_ptr<Asset> DecodeText(AssetFile& file) {
  return std::make_shared<TextAsset>(std::move(file.bytes));
}

std::map<std::string, AssetKinds::Decoder>& Decoders() {
  // Built at the first call, so a module may register even from a static initializer.
  static std::map<std::string, AssetKinds::Decoder> s_Decoders{
      {".txt", DecodeText},
      {".bytes", DecodeText},
      {".dll", DecodeText},
      {".prefab", [](AssetFile& file) { return std::make_shared<Prefab>(file); }},
      {".scene", [](AssetFile& file) { return std::make_shared<SceneAsset>(file); }},
  };
  return s_Decoders;
}

}  // namespace

std::string_view TextAsset::text() const { return Encoding::WithoutByteOrderMark(AsText(m_Bytes)); }

AnyRef::AnyRef(const Ref<Object>& target) : Ref<Object>(target) {
  // `lock` gives null, where `shared_from_this` would throw, for an asset that no `shared_ptr`
  // owns.
  if (const Ref<Asset> asset = target.As<Asset>()) m_Asset = asset->weak_from_this().lock();
}

void AssetKinds::Register(std::string extension, Decoder decoder) {
  Decoders()[std::move(extension)] = std::move(decoder);
}

std::shared_ptr<Asset> AssetKinds::Decode(AssetFile file) {
  std::string key = file.key();
  const auto decoder = Decoders().find(file.name.substr(key.size()));
  if (decoder == Decoders().end())
    throw FormatException(file.name + ": no kind of asset has this extension.");

  // What the file refers to may have been decoded before, so the depth of each is kept with it.
  int depth = 0;
  if (file.resolver) {
    file.resolver = [&depth, resolve = std::move(file.resolver)](const std::string& other) {
      std::shared_ptr<Asset> asset = resolve(other);
      // References of depth 0 and 2 make this 3; one that resolves to null adds nothing.
      if (asset) depth = std::max(depth, asset->m_ReferenceDepth + 1);
      return asset;
    };
  }
  const std::shared_ptr<Asset> asset = decoder->second(file);
  asset->setName(std::move(key));
  asset->m_ReferenceDepth = depth;
  return asset;
}

}  // namespace korvane::platform
