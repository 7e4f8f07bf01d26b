#include "korvane/platform/desktop/window.h"

#include <SDL.h>

#include "korvane/platform/core/application.h"
#include "korvane/platform/desktop/sdl_input.h"
#include "korvane/platform/desktop/sdl_painter.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

[[noreturn]] void Fail(const std::string& reason) {
  throw InvalidOperationException("Cannot open a window: " + reason);
}

}  // namespace

/// The system's own window, with the video subsystem that it needs.
class Window::System {
 public:
  explicit System(const Options& options) {
    // Fingers and the mouse are told apart, so neither may pass for the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(SDL_GetError());
    // Without a display SDL falls back on a driver that shows nothing.
    const bool isBlind = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (!isBlind) {
      window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, SDL_WINDOW_RESIZABLE);
    }
    if (!window) {
      const std::string reason = isBlind ? "there is no display." : SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      Fail(reason);
    }
  }
  System(const System&) = delete;
  ~System() {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Poll() const {
    FollowTextFocus();
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) Application::Quit();
      PushInput(event);
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    Screen::SetSize(width, height);
  }

  SDL_Window* window = nullptr;

 private:
  /// The input method gets keys only while a field takes text, and shows its candidates beside that field.
  static void FollowTextFocus() {
    const Ref<InputField> field = InputField::focused();
    const Ref<Canvas> canvas = field ? Canvas::RootOf(field->gameObject()) : nullptr;
    if (!canvas) {
      if (SDL_IsTextInputActive()) SDL_StopTextInput();
      return;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    const Rect bounds = RectUtility::ScreenBounds(field->gameObject().rectTransform(), canvas->eventCamera());
    const glm::ivec4 box(bounds.x, Screen::size().y - bounds.yMax(), bounds.width, bounds.height);
    const SDL_Rect place{box[0], box[1], box[2], box[3]};
    SDL_SetTextInputRect(&place);
  }
};

Window::Window(const Options& options)
    : m_System(options.isHeadless ? nullptr : std::make_unique<System>(options)) {
  Screen::SetSize(options.width, options.height);
  Display::Install(MakeSdlPainter(m_System ? m_System->window : nullptr));
  if (m_System) {
    m_Polling = Loop::Every(FramePhase::Poll, [this] { m_System->Poll(); });
    // Between frames too, as while a blocking download holds them up. The event stays for the next poll.
    m_QuitCheck = Application::AddQuitCheck([] {
      SDL_PumpEvents();
      return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
    });
  }
  m_Drawing = Loop::Every(FramePhase::Draw, [this] {
    Display::DrawTargets();
    if (m_System) Display::DrawScreen();
  });
}

Window::~Window() {
  m_Polling.Dispose();
  m_QuitCheck.Dispose();
  m_Drawing.Dispose();
  Display::Install(nullptr);
}

}  // namespace korvane::platform
