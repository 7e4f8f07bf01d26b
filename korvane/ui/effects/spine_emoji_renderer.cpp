/*
 * Loads an emoji through `SpineEmojiManager` and plays it on whichever skeleton renderers the
 * object has. `SetDataAsync` hides them while it loads and shows them again only once the emoji
 * has arrived, so a failed or cancelled load leaves them hidden.
 */
#include "korvane/ui/effects/spine_emoji_renderer.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void SpineEmojiRenderer::Describe(Type<SpineEmojiRenderer>& type) {
  type.Field("playMode", &SpineEmojiRenderer::playMode);
}

void SpineEmojiRenderer::Awake() {
  m_SkeletonGraphic = GetComponent<SkeletonGraphic>();
  m_SkeletonAnim = GetComponent<SkeletonAnimation>();
  if (m_SkeletonGraphic) m_UIDefaultMat = m_SkeletonGraphic->material();
  EnableRenderers(false);
}

Task<> SpineEmojiRenderer::SetDataAsync(std::string name, SpineEmojiPlayMode mode) {
  if (!m_SkeletonGraphic && !m_SkeletonAnim) co_return;
  m_Cts.Cancel();
  // A cancelled source stays cancelled, so the new request needs a fresh one.
  m_Cts = {};

  // The old emoji is kept until a new one arrives. If A is shown, B is requested and then A again,
  // the last request finds A still here and shows it without loading.
  if (m_EmojiStruct.IsNull() || m_EmojiStruct.asset->name() != name) {
    const Ref self = this;
    EnableRenderers(false);
    const SpineEmojiStruct emoji = co_await SpineEmojiManager::Spawn(name, m_Cts.token());
    // The component may have been destroyed during the wait, so `self` is tested before any member
    // is touched.
    if (!self || emoji.IsNull()) co_return;
    m_EmojiStruct = emoji;
  }
  EnableRenderers(true);
  playMode = mode;
  Play();
}

void SpineEmojiRenderer::SetUIMaterial(std::shared_ptr<Material> material) {
  if (m_SkeletonGraphic) m_SkeletonGraphic->setMaterial(std::move(material));
}

void SpineEmojiRenderer::EnableRenderers(bool enable) {
  if (m_SkeletonGraphic) m_SkeletonGraphic->setEnabled(enable);
  if (m_SkeletonAnim) m_SkeletonAnim->setEnabled(enable);
}

void SpineEmojiRenderer::Play() {
  std::shared_ptr<AnimationState> state;
  for (SkeletonPlayer* player :
       std::array<SkeletonPlayer*, 2>{m_SkeletonGraphic.get(), m_SkeletonAnim.get()}) {
    if (!player) continue;
    player->skeletonDataAsset = m_EmojiStruct.asset;
    player->Initialize(true);
    // The last renderer found wins, and only its state is given an animation below.
    state = player->animationState();
  }
  if (!state) return;

  using enum SpineEmojiPlayMode;
  if (playMode == Loop || playMode == Once) state->SetAnimation(0, EMOJI_ANIM_CLIP_NAME, playMode == Loop);
  if (playMode == Static) state->ClearTrack(0);
}

}  // namespace korvane
