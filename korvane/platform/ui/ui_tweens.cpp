/*
 * Starts tweens that read and write a property of a canvas group, a graphic or a slider.
 */
#include "korvane/platform/ui/ui_tweens.h"

#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/slider.h"

namespace korvane::platform {

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Tweens::To(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration);
}

Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
  // The colour is read anew at each step, so a change to its other channels survives the fade.
  return Tweens::To<float>(
      &graphic, [&graphic] { return graphic.color().a; },
      [&graphic](float value) { graphic.setColor(graphic.color().WithAlpha(value)); }, alpha, duration);
}

Tween UITweens::Value(Slider& slider, float value, float duration) {
  // Goes through setValue, so onValueChanged is raised along the way.
  return Tweens::To(slider, &Slider::value, &Slider::setValue, value, duration);
}

Tween UITweens::Tint(Graphic& graphic, Color tint, float duration) {
  Color& color = graphic.canvasRenderer().color;
  if (duration <= 0) color = tint;
  if (color == tint) return {};
  // The link to the graphic matters because the lambdas hold a bare reference into its canvas
  // renderer.
  return Tweens::To<Color>(
             nullptr, [&color] { return color; }, [&color](Color value) { color = value; }, tint, duration)
      .SetLink(graphic)
      .SetUnscaled();
}

}  // namespace korvane::platform
