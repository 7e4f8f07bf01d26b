#include "korvane/platform/render/sprite.h"

#include "korvane/platform/core/field_data.h"

namespace korvane::platform {

Sprite::Sprite(std::shared_ptr<Texture> texture) : m_Texture(std::move(texture)) {
  if (!m_Texture) throw ArgumentException("A sprite needs a texture.");
  rect = Rect::FromMinMax({0, 0}, m_Texture->size());
}

Sprite::Sprite(const AssetFile& file) {
  const DataFile data(file);
  const DataNode root = data.root();
  root.AllowOnly({"texture", "rect", "border", "pivot", "pixelsPerUnit", "readable"});
  ReadValue(root.Require("texture"), m_Texture);
  if (!m_Texture) root.Require("texture").Fail("a sprite needs a texture");

  rect = Rect::FromMinMax({0, 0}, m_Texture->size());
  if (const auto node = root.Find("rect")) {
    ReadValue(*node, rect);
    const bool fits = rect.x >= 0 && rect.y >= 0 && rect.xMax() <= m_Texture->size().x &&
                      rect.yMax() <= m_Texture->size().y;
    if (!fits || rect.width <= 0 || rect.height <= 0) node->Fail("expected a part of the texture");
  }
  if (const auto node = root.Find("pixelsPerUnit")) {
    ReadValue(*node, pixelsPerUnit);
    if (pixelsPerUnit <= 0) node->Fail("expected a number above 0");
  }
  if (const auto node = root.Find("border")) ReadValue(*node, border);
  if (const auto node = root.Find("pivot")) ReadValue(*node, pivot);
  if (const auto node = root.Find("readable")) m_Texture->setReadable(node->AsBool());
}

}  // namespace korvane::platform
