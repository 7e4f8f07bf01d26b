#pragma once

#include <map>
#include <string>

#include "korvane/platform/core/asset.h"
#include "korvane/platform/core/math.h"
#include "korvane/platform/core/type_info.h"

namespace korvane::platform {

/// How triangles are painted. A ".mat" file is {"shading": "Grey", "colors": {"_MainColor": "#00FFFF"}}.
/// Where there is no material they are painted plain.
class Material : public Asset {
 public:
  enum class Shading { Plain, Grey };

  static void Describe(Type<Material>& type);

  /// The number that stands for a property's name in this process.
  static int PropertyToID(const std::string& name);

  std::shared_ptr<Material> Clone() const;

  Shading shading() const { return m_Shading; }

  bool HasProperty(int id) const;
  /// White for a property that it does not have.
  Color GetColor(int id) const;
  /// Adds the property when it is missing. Throws `ArgumentException` for a number that is no id.
  void SetColor(int id, Color color);

  /// What everything painted with it is multiplied by: the product of its colour properties.
  Color tint() const;

 private:
  Shading m_Shading = Shading::Plain;
  std::map<std::string, Color> m_Colors;
};

}  // namespace korvane::platform
