#include "korvane/platform/media/sound_output.h"

#include "korvane/platform/core/application.h"

namespace korvane::platform {

void SoundOutput::Install(std::shared_ptr<SoundOutput> output) {
  s_Current = std::move(output);
  Application::AtShutdown([] { s_Current.reset(); });
}

}  // namespace korvane::platform
