#pragma once

#include <array>

#include "korvane/platform/core/rect_transform.h"

namespace korvane {

/// Draws a line between two of its siblings, anew in each frame, with the line renderer on its object.
class UIConnector : public Component {
 public:
  enum class ConnectorType { Center, Left, Right, Top, Bottom };

  /// One end of the line.
  struct ConnectorClass {
    static void Describe(platform::Type<ConnectorClass>& type);

    /// Where the line meets the node and where it turns, measured from `parentAnchor`.
    std::array<Vector2, 2> Position(Vector2 parentAnchor) const;

    Ref<RectTransform> Node;
    ConnectorType Type = ConnectorType::Center;
    /// Along that side, from -1 at one corner to 1 at the other.
    float Displacement = 0;
    /// How far the line runs straight out before it turns.
    float SeccondPoint = 50;
  };

  static void Describe(Type<UIConnector>& type);

  ConnectorClass startConnector;
  ConnectorClass endConnector;

 private:
  void Update() override;
};

}  // namespace korvane
