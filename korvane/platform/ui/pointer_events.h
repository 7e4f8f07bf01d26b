#pragma once

#include "korvane/platform/core/event.h"
#include "korvane/platform/core/input.h"
#include "korvane/platform/render/camera.h"

namespace korvane::platform {

struct RaycastResult {
  /// Empty when nothing was hit.
  Ref<GameObject> gameObject;
  /// That of the canvas which was hit; empty for an overlay.
  Ref<Camera> camera;
};

/// The state of the mouse or of one finger. Positions are in screen pixels.
struct PointerEventData {
  /// The object that has the event system's selection.
  Ref<GameObject> selectedObject() const;

  int pointerId = InputEvent::kMouse;
  Vector2 position;
  /// Since the last event.
  Vector2 delta;
  Vector2 pressPosition;
  /// In notches of the wheel; up and right are positive.
  Vector2 scrollDelta;

  /// What lies under the pointer now, and what did at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  /// The objects that took the press, that a release would click, and that a move would drag.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;
  bool dragging = false;
};

// A component gets an event by implementing its interface. A press, a click, a drag or a scroll goes to the
// nearest object, from the one that was hit upwards, that has a handler for it; every handler on that object
// is called. Enter and exit go to all the objects on the way up.

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Goes to the object that took the press, wherever the pointer is by then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A press and a release over the same object. A drag that another object takes calls the click off.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  /// Whether the pointer must move `EventSystem::kDragThreshold` pixels before the drag begins.
  virtual bool usesDragThreshold() const { return true; }
  /// The pointer went down, and a drag may follow.
  virtual void OnPotentialDrag(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
  /// Each key that goes down or repeats, and each text that is typed or composed, while it is selected.
  virtual void OnKey(const InputEvent&) {}
};

/// Turns the clicks on its object into an event, for code that is no component of that object.
class PointerClickTrigger : public Component, public IPointerClickHandler {
 public:
  static void Describe(Type<PointerClickTrigger>& type);

  void OnPointerClick(const PointerEventData& data) override { onClick.Invoke(data); }

  Event<const PointerEventData&> onClick;
};

}  // namespace korvane::platform
