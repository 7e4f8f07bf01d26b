// Drawing, input and the controls.

#include "korvane/platform/core/input.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/media/animator.h"
#include "korvane/platform/media/audio_manager.h"
#include "korvane/platform/render/sprite_renderer.h"
#include "korvane/platform/script/binding.h"
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/dropdown.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/graphic_raycaster.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/platform/ui/layout.h"
#include "korvane/platform/ui/scroll_rect.h"
#include "korvane/platform/ui/scrollbar.h"
#include "korvane/platform/ui/slider.h"
#include "korvane/platform/ui/toggle.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/scripthost/bindings/callbacks.h"

namespace korvane {
namespace {

// Declares the platform's drawing, input and control classes to scripts, in four groups that
// BindToolkit runs in turn. Most members go straight to a native getter, setter or method; lambdas
// appear where an overload has to be picked or a result reshaped. A property bound with a getter
// alone is read-only for scripts. Each class follows the base it names, so members bound on
// Renderer, Graphic or Selectable reach the classes derived from them.
void BindDrawing(ScriptApi& api) {
  api.Class<Sprite>().Field("rect", &Sprite::rect);
  // Material and Font have no members of their own here: scripts only hold them and pass them on,
  // for instance to sharedMaterial or to a text's font.
  api.Class<Material>();
  api.Class<Font>();
  api.Class<Camera>()
      .StaticProperty("main", &Camera::main)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
      .Property("orthographic", &Camera::orthographic, &Camera::setOrthographic)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint, {"world"});
  api.Class<Renderer>()
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::setSortingOrder)
      .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);
  api.Class<SpriteRenderer, Renderer>()
      .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::setColor);
  // currentState can only be read; a script changes the state by calling Play with its name.
  api.Class<Animator>()
      .Method("Play", &Animator::Play, {"stateName"})
      .Property("currentState", &Animator::currentState);
  // A sound can be played by name alone, at volume 1, while fading the playlist needs both the
  // volume and the seconds.
  api.StaticClass("AudioManager")
      .Static("PlaySound", &AudioManager::PlaySound, {"name", "volume = 1"})
      .Static("StartPlaylist", &AudioManager::StartPlaylist, {"name"})
      .Static("FadePlaylistToVolume", &AudioManager::FadePlaylistToVolume, {"volume", "seconds"});
}

void BindGraphics(ScriptApi& api) {
  // With Renderer as its base, a canvas also has sortingOrder for scripts, which sets its place
  // among others.
  api.Class<Canvas, Renderer>().Property("scaleFactor", &Canvas::scaleFactor);
  api.Class<CanvasGroup>()
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts);
  api.StaticClass("Layout").Static("RebuildNow", &Layout::RebuildNow, {"root"});

  // Base of Image and Text, so a parameter of type Graphic, such as the one TweenAlpha takes,
  // accepts either.
  api.Class<Graphic>()
      .Property("rectTransform", &Graphic::rectTransform)
      .Property("color", &Graphic::color, &Graphic::setColor)
      .Property("material", &Graphic::material, &Graphic::setMaterial)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
  api.Class<Image, Graphic>()
      .Property("sprite", &Image::sprite, &Image::setSprite)
      .Method("SetNativeSize", &Image::SetNativeSize);

  api.Enum<Alignment>();
  // The preferred sizes have no setters: they are results to read, for instance when a script fits
  // a box around its text.
  api.Class<Text, Graphic>()
      .Property("text", &Text::text, &Text::setText)
      .Property("font", &Text::font, &Text::setFont)
      .Property("fontSize", &Text::fontSize, &Text::setFontSize)
      .Property("alignment", &Text::alignment, &Text::setAlignment)
      .Property("richText", &Text::richText, &Text::setRichText)
      .Property("preferredWidth", &Text::preferredWidth)
      .Property("preferredHeight", &Text::preferredHeight);
  api.Class<Localize>().Property("term", &Localize::term, &Localize::setTerm);

  // TweenAlpha is one name for two native overloads of Fade, and each lambda's parameter type
  // picks its own. In a script the receiver decides: a CanvasGroup takes the first, an Image or a
  // Text the second.
  api.StaticClass("UITweens")
      .Extension(
          "TweenAlpha",
          [](CanvasGroup& group, float end, float duration) { return UITweens::Fade(group, end, duration); },
          {"target", "end", "duration"})
      .Extension(
          "TweenAlpha",
          [](Graphic& graphic, float end, float duration) { return UITweens::Fade(graphic, end, duration); },
          {"target", "end", "duration"})
      .Extension("TweenValue", &UITweens::Value, {"target", "end", "duration"});
}

void BindInput(ScriptApi& api) {
  api.Enum<KeyCode>();
  api.StaticClass("Input")
      .Static("GetKey", &Input::GetKey, {"key"})
      .Static("GetKeyDown", &Input::GetKeyDown, {"key"})
      .StaticProperty("pointerPosition", &Input::pointerPosition);
  api.StaticClass("Screen").StaticProperty("width", &Screen::width).StaticProperty("height", &Screen::height);

  api.Record<RaycastResult>().Field("gameObject", &RaycastResult::gameObject);
  // The constructor lets a script make its own event data, set position and hand it to Raycast,
  // without waiting for a real pointer event.
  api.Class<PointerEventData>()
      .Constructor()
      .Field("pointerId", &PointerEventData::pointerId)
      .Field("position", &PointerEventData::position)
      .Field("delta", &PointerEventData::delta)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
      .Field("pointerClick", &PointerEventData::pointerClick);
  api.Class<PointerClickTrigger>().UIEvent("onClick", &PointerClickTrigger::onClick);
  // The native call fills a vector it is given, while a script expects a return value, so the
  // lambda turns one into the other.
  api.Class<GraphicRaycaster>().Method("Raycast",
                                       [](GraphicRaycaster& raycaster, const PointerEventData& data) {
                                         // The vector is new for each call, so hits of an earlier
                                         // ray never mix with these.
                                         std::vector<RaycastResult> results;
                                         raycaster.Raycast(data, results);
                                         return results;
                                       },
                                       {"data"});
  // Reads and writes look like one property in a script, but an assignment runs
  // SetSelectedGameObject, so it is a call and not a plain store.
  api.StaticClass("EventSystem")
      .StaticProperty("currentSelectedGameObject", &EventSystem::currentSelectedGameObject,
                      &EventSystem::SetSelectedGameObject);
}

void BindControls(ScriptApi& api) {
  // Common base of the button, toggle, slider, scrollbar, dropdown and input field, which is why
  // interactable and Select are bound once and here.
  api.Class<Selectable>()
      .Property("interactable", &Selectable::interactable, &Selectable::setInteractable)
      .Property("targetGraphic", &Selectable::targetGraphic)
      .Method("Select", &Selectable::Select);
  api.Class<Button, Selectable>().UIEvent("onClick", &Button::onClick);

  api.Class<ToggleGroup>().Method("GetFirstActiveToggle", &ToggleGroup::GetFirstActiveToggle);
  // SetIsOnWithoutNotify is there for a script that brings the toggle in line with its own data:
  // setting isOn would raise onValueChanged and could run the handler that is making the change.
  api.Class<Toggle, Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::setIsOn)
      .Summary(
          "Setting another value raises onValueChanged, and setting the same raises nothing. Turned on, "
          "it turns the others of its group off; the one that is on stays on unless the group's data sets "
          "allowSwitchOff.")
      .Property("group", &Toggle::group, &Toggle::setGroup)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, {"isOn"})
      .UIEvent("onValueChanged", &Toggle::onValueChanged);

  // With a range of 0 to 10 and wholeNumbers, setting 12.6 gives 10. If the value is already 3,
  // setting 3.2 rounds back to 3 and raises nothing. Changing the range can raise the event as
  // well: with the value at 0, a minValue of 1 moves it to 1. A script that wants no call during
  // setup sets the range first and adds its listener afterwards.
  api.Class<Slider, Selectable>()
      .Property("value", &Slider::value, &Slider::setValue)
      .Summary(
          "Kept from minValue to maxValue, then rounded to a whole number with wholeNumbers. Setting it "
          "raises onValueChanged only when that changes it.")
      .Property("minValue", &Slider::minValue, &Slider::setMinValue)
      .Summary("One above the value moves the value up to it, which raises onValueChanged.")
      .Property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .Summary("One below the value moves the value down to it, which raises onValueChanged.")
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .Summary("Turned on, it rounds the value, which raises onValueChanged when that changes it.")
      .UIEvent("onValueChanged", &Slider::onValueChanged);

  api.Class<Scrollbar, Selectable>()
      .Property("value", &Scrollbar::value, &Scrollbar::setValue)
      .UIEvent("onValueChanged", &Scrollbar::onValueChanged);

  // The options are read and set as a whole through one property, so a changed list has to be
  // assigned back to be sure that it takes effect.
  api.Class<Dropdown, Selectable>()
      .Property("options", &Dropdown::options, &Dropdown::setOptions)
      .Property("value", &Dropdown::value, &Dropdown::setValue)
      .UIEvent("onValueChanged", &Dropdown::onValueChanged);

  // Setting text from inside an onValueChanged handler can raise the event again;
  // SetTextWithoutNotify is the form for that case. The validator goes through a lambda so that
  // the script function arrives as a CharacterValidator.
  api.Class<InputField, Selectable>()
      .Property("text", &InputField::text, &InputField::setText)
      .Field("characterLimit", &InputField::characterLimit)
      .Property("isFocused", &InputField::isFocused)
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify, {"text"})
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField, {"clearSelection = false"})
      .Method("AddValidator",
              [](InputField& field, CharacterValidator validator) { field.AddValidator(validator); },
              {"validator"})
      .UIEvent("onValueChanged", &InputField::onValueChanged)
      .UIEvent("onSubmit", &InputField::onSubmit)
      .UIEvent("onEndEdit", &InputField::onEndEdit);

  // Not a Selectable, so it has neither interactable nor Select. content and verticalScrollbar can
  // be read but not replaced, while a script scrolls by setting the two normalized positions.
  api.Class<ScrollRect>()
      .Property("content", &ScrollRect::content)
      .Property("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                &ScrollRect::setHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                &ScrollRect::setVerticalNormalizedPosition);
}

}  // namespace

// BindDrawing comes before BindGraphics because Canvas names Renderer as its base, and Graphic is
// declared before the controls whose targetGraphic returns one.
void BindToolkit(ScriptApi& api) {
  BindDrawing(api);
  BindGraphics(api);
  BindInput(api);
  BindControls(api);
}

}  // namespace korvane
