#include "korvane/platform/render/material.h"

#include <algorithm>

#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

constinit std::vector<std::string> s_PropertyNames;

bool IsId(int id) { return id >= 1 && id <= std::ssize(s_PropertyNames); }

}  // namespace

void Material::Describe(Type<Material>& type) {
  type.Field("shading", &Material::m_Shading).Field("colors", &Material::m_Colors);
}

int Material::PropertyToID(const std::string& name) {
  const auto index = std::ranges::find(s_PropertyNames, name) - s_PropertyNames.begin();
  if (index == std::ssize(s_PropertyNames)) s_PropertyNames.push_back(name);
  return static_cast<int>(index) + 1;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>();
  copy->setName(name());
  copy->m_Shading = m_Shading;
  copy->m_Colors = m_Colors;
  return copy;
}

bool Material::HasProperty(int id) const { return IsId(id) && m_Colors.contains(s_PropertyNames[id - 1]); }

Color Material::GetColor(int id) const {
  return HasProperty(id) ? m_Colors.at(s_PropertyNames[id - 1]) : kWhite;
}

void Material::SetColor(int id, Color color) {
  if (!IsId(id)) throw ArgumentException("No property has the id " + std::to_string(id) + ".");
  m_Colors[s_PropertyNames[id - 1]] = color;
}

Color Material::tint() const {
  Color product = kWhite;
  for (const auto& [name, color] : m_Colors) product = product * color;
  return product;
}

}  // namespace korvane::platform
