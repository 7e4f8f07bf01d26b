#pragma once

namespace korvane {

/// Where a forced update sends the player: the update dialog or the store page of the edition.
class StorePage {
 public:
  /// The numbers of `GlobalDefine::GAME_PLATFORM` that the forced update tells apart.
  enum GamePlatform { kFirstDesktop = 1, kSecondDesktop, kTapTap, kGooglePlay, kAppStore };

  /// Opens what the edition has: TapTap's dialog, whose cancel quits; the Google Play page of this
  /// application; the App Store page, unless the edition is overseas. Any other edition opens nothing.
  /// A page whose setting is missing is logged as a warning and not opened.
  static void Open(int platform);
};

}  // namespace korvane
