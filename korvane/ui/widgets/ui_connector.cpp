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

namespace {

/// A side of a node, in halves of the node's size.
struct Side {
  /// The way out of the side. It leads from the node's centre to the middle of the side, too.
  Vector2 outwards;
  /// The way along the side that `Displacement` goes.
  Vector2 along;
};

/// By `ConnectorType`. The centre has no way out, so both of its points are the centre.
constexpr Side kSides[] = {
    /* Center */ {{0, 0}, {0, 0}},
    /* Left */ {{-1, 0}, {0, 1}},
    /* Right */ {{1, 0}, {0, 1}},
    /* Top */ {{0, 1}, {1, 0}},
    /* Bottom */ {{0, -1}, {1, 0}},
};

}  // namespace

std::array<Vector2, 2> UIConnector::ConnectorClass::Position(Vector2 parentAnchor) const {
  if (!Node) return {};
  const auto index = static_cast<std::size_t>(Type);
  const Side& side = index < std::size(kSides) ? kSides[index] : kSides[0];

  const Vector2 onSide = Node->anchoredPosition() - parentAnchor +
                         Node->rect().size() / 2.f * (side.outwards + side.along * Displacement);
  return {onSide, onSide + side.outwards * SeccondPoint};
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
