/*
 * Keeps loaded emoji in one shared list and counts the requests for each. `Spawn` answers from the
 * list if it can, and otherwise trims it, loads the asset and appends it.
 */
#include "korvane/ui/effects/spine_emoji_manager.h"

#include <algorithm>

#include "korvane/platform/content/content.h"

namespace korvane {

Task<SpineEmojiStruct> SpineEmojiManager::Spawn(std::string name, CancellationToken token) {
  for (SpineEmojiStruct& entry : s_List) {
    if (entry.asset->name() != name) continue;
    ++entry.frequency;
    co_return entry;
  }

  // Trimming comes before the load, so the newcomer may exceed the limit: 101 entries become 100,
  // then 101 again.
  Trim();
  if (token.isCancellationRequested()) co_return {};
  const SpineEmojiStruct loaded{co_await Content::LoadAsync<SkeletonDataAsset>(name), 1};
  if (loaded.IsNull()) throw MissingObjectException("没有SpineEmoji资源：" + name);
  s_List.push_back(loaded);
  // The finished load stays cached even if this caller cancelled.
  co_return token.isCancellationRequested() ? SpineEmojiStruct() : loaded;
}

void SpineEmojiManager::Trim() {
  while (std::ssize(s_List) > s_Capacity) {
    // Looking from the back finds the newest of the least used.
    const auto leastUsed =
        std::ranges::min_element(s_List.rbegin(), s_List.rend(), {}, &SpineEmojiStruct::frequency);
    Content::Release(*leastUsed->asset);
    // `base()` points one past the element that a reverse iterator refers to, hence the step back.
    s_List.erase(std::prev(leastUsed.base()));
  }
}

}  // namespace korvane
