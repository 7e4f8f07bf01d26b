/*
 * Registers the effect component types with `ComponentTypes` in a single call, each as a template
 * argument, which is why the header of every registered type is included here.
 */
#include "korvane/ui/effects/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/effects/ghost_trail_effect_spine.h"
#include "korvane/ui/effects/ghost_trail_effect_ui.h"
#include "korvane/ui/effects/mesh_graphic.h"
#include "korvane/ui/effects/spine_emoji_renderer.h"
#include "korvane/ui/effects/ui_particle_collider_scale_fixer.h"

namespace korvane {

void RegisterEffectComponents() {
  ComponentTypes::Register<GhostTrailEffectSpine, GhostTrailEffectUI, MeshGraphic, SpineEmojiRenderer,
                           UIParticleColliderScaleFixer>();
}

}  // namespace korvane
