/*
 * Binds the command line's flags to the fields of an Options, lets ParseFlags fill them, and
 * checks the one number among them.
 */
#include "sample/options.h"

#include <CLI/CLI.hpp>

#include "korvane/platform/core/errors.h"
#include "sample/parse_flags.h"

namespace korvane::sample {

std::optional<Options> Options::Parse(int argc, char** argv) {
  Options options;
  CLI::App app("The sample game of Korvane. Its log goes to standard error.", "korvane-sample");
  // A repeated option takes its last value instead of being an error. This comes before the
  // options are added, because CLI11 copies the defaults into each one as it is created.
  app.option_defaults()->take_last();
  app.add_flag("--headless", options.isHeadless, "Run without a window");
  app.add_option("--data-dir", options.dataFolder,
                 "Keep settings and downloads here, and not in the user's XDG data folder")
      ->type_name("DIR");
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame at exit")
      ->type_name("FILE");
  app.add_option("--seconds", options.seconds, "Quit after this many seconds")->type_name("N");
  app.add_option("--settings", options.settings, "Use these deployment settings, and start no backend")
      ->type_name("FILE");
  app.add_option("--scene", options.scene, "Go on from Home to Controls, Widgets, Effects, Lists or Online")
      ->type_name("NAME");
  app.add_option("--until-scene", options.untilScene,
                 "Quit once this scene is on screen; ending before that is a failure")
      ->type_name("NAME");

  if (!ParseFlags(app, argc, argv)) return std::nullopt;
  // The negated comparison also refuses NaN: `nan >= 0` is false, so it throws, where a test for
  // `< 0` would let it pass.
  if (options.seconds && !(*options.seconds >= 0)) throw ArgumentException("--seconds: expected 0 or more");
  return options;
}

}  // namespace korvane::sample
