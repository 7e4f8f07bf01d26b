#include "korvane/ui/widgets/ui_connector.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/line_renderer.h"

namespace korvane {

void UIConnector::ConnectorClass::Describe(platform::Type<ConnectorClass>& type) {
  type.Field("node", &ConnectorClass::Node)
      .Field("type", &ConnectorClass::Type)
      .Field("displacement", &ConnectorClass::Displacement)
      .Field("seccondPoint", &ConnectorClass::SeccondPoint);
}

std::array<Vector2, 2> UIConnector::ConnectorClass::Position(Vector2 parentAnchor) const {
  using enum ConnectorType;
  if (!Node) return {};

  const Vector2 outwards((Type == Right) - (Type == Left), (Type == Top) - (Type == Bottom));
  const Vector2 along(outwards.y != 0, outwards.x != 0);
  const Vector2 onSide =
      Node->anchoredPosition() - parentAnchor + Node->rect().size() / 2.f * (outwards + along * Displacement);
  return {onSide, onSide + outwards * SeccondPoint};
}

void UIConnector::Describe(Type<UIConnector>& type) {
  type.Field("startConnector", &UIConnector::startConnector)
      .Field("endConnector", &UIConnector::endConnector);
}

void UIConnector::Update() {
  const Ref<UILineRenderer> line = GetComponent<UILineRenderer>();
  if (!line) return;

  RectTransform& rect = gameObject().rectTransform();
  rect.setPosition((startConnector.Node->position() + endConnector.Node->position()) * 0.5f);
  rect.setSizeDelta({0, 0});
  rect.setAnchorMin(Vector2(0.5f));
  rect.setAnchorMax(Vector2(0.5f));

  const auto start = startConnector.Position(rect.anchoredPosition());
  const auto end = endConnector.Position(rect.anchoredPosition());
  line->setPoints({start[0], start[1], end[1], end[0]});
}

}  // namespace korvane
