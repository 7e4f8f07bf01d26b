/*
 * Makes the toolkit's components known to ComponentTypes and its font files to AssetKinds. One
 * call to RegisterUIComponents does both, and registers the rendering components first.
 */
#include "korvane/platform/ui/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/render/components.h"
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/dropdown.h"
#include "korvane/platform/ui/graphic_raycaster.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/platform/ui/layout_group.h"
#include "korvane/platform/ui/line_renderer.h"
#include "korvane/platform/ui/scroll_rect.h"
#include "korvane/platform/ui/slider.h"
#include "korvane/platform/ui/toggle.h"

namespace korvane::platform {
namespace {

// Moves the bytes out of the file into the font, so `file.bytes` is not to be relied on
// afterwards.
std::shared_ptr<Asset> DecodeFont(AssetFile& file) {
  try {
    return std::make_shared<Font>(std::move(file.bytes));
  } catch (const FormatException& error) {
    // The font is given bytes without a name, so the file's name is added here to tell which one
    // failed. Exceptions of other types pass through unchanged.
    throw FormatException(file.name + ": " + error.what());
  }
}

}  // namespace

void RegisterUIComponents() {
  RegisterRenderComponents();
  ComponentTypes::Register<Canvas, CanvasScaler, CanvasGroup, RectMask, GraphicRaycaster,
                           PointerClickTrigger>();
  ComponentTypes::Register<HorizontalLayoutGroup, VerticalLayoutGroup, ContentSizeFitter, LayoutElement>();
  ComponentTypes::Register<Graphic, Image, RawImage, Text, Localize, Outline, UILineRenderer>();
  ComponentTypes::Register<Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, Dropdown,
                           InputField>();
  // The three extensions share one decoder, which leaves telling the formats apart to Font.
  for (const char* extension : {".ttf", ".ttc", ".otf"}) AssetKinds::Register(extension, DecodeFont);
}

}  // namespace korvane::platform
