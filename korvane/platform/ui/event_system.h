#pragma once

#include "korvane/platform/core/log.h"
#include "korvane/platform/ui/pointer_events.h"

namespace korvane::platform {

class GraphicRaycaster;

/// Turns each frame's input into events for the objects under the pointers and for the selected one. It
/// runs, ahead of every `Update`, once there is a `GraphicRaycaster`.
class EventSystem {
 public:
  /// In screen pixels.
  static constexpr float kDragThreshold = 10;

  static Ref<GameObject> currentSelectedGameObject();
  static void SetSelectedGameObject(Ref<GameObject> object);

  /// Replaces `results` by everything under `data.position`, front to back.
  static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);

  /// Calls a handler of each active and enabled component on the object that has it, and gives whether there
  /// was any. Their errors are logged.
  ///
  ///     EventSystem::Execute(card, &IPointerClickHandler::OnPointerClick, data);
  template <class Handler, class... Parameters>
  static bool Execute(Ref<GameObject> object, void (Handler::*method)(Parameters...),
                      const auto&... arguments) {
    const std::vector<Handler*> handlers = HandlersOn<Handler>(object.get());
    for (Handler* handler : handlers) Log::Guard([&] { (handler->*method)(arguments...); });
    return !handlers.empty();
  }

  /// The nearest object, from this one upwards, on which `Execute` would find a handler.
  template <class Handler>
  static Ref<GameObject> FindHandler(const Ref<GameObject>& object) {
    GameObject* each = object.get();
    while (each && HandlersOn<Handler>(each).empty()) each = each->parent();
    return each;
  }

  /// Says that something else may lie under a pointer which has not moved.
  static void InvalidateHover() { s_IsHoverStale = true; }

 private:
  friend class GraphicRaycaster;
  class Pointer;

  template <class Handler>
  static std::vector<Handler*> HandlersOn(const GameObject* object) {
    std::vector<Handler*> handlers;
    if (!object) return handlers;
    for (const auto& component : object->components()) {
      auto* handler = component->isActiveAndEnabled() ? dynamic_cast<Handler*>(component.get()) : nullptr;
      if (handler) handlers.push_back(handler);
    }
    return handlers;
  }

  static void AddRaycaster(GraphicRaycaster& raycaster);
  static void RemoveRaycaster(GraphicRaycaster& raycaster);
  static void ProcessInput();

  static inline bool s_IsHoverStale = false;
};

}  // namespace korvane::platform
