/*
 * Empties SDL's event queue and passes what it recognises to the InputSystem, which holds it until
 * ProcessFrame, so pumping has to come before ProcessFrame for input to count in the same frame.
 * Mouse and finger positions are both turned into screen pixels with y up before they are pushed.
 * Resizes go straight to the renderer, and a close request comes back as the return value.
 */
#include "engine/input/sdl_input.h"

#include "engine/core/device.h"
#include "engine/input/input_system.h"
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

namespace engine {
namespace {
// Window coordinates (y down, maybe in points) to screen pixels (y up).
Vector2 ToScreen(SDL_Window* window, int x, int y) {
  int ww = 1, wh = 1;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  // Scales by screen size over window size: with an 800x600 window on a 1600x1200 screen, y 100
  // becomes 1200 - 200 = 1000. The max keeps a zero-sized window from dividing by zero.
  float sx = static_cast<float>(Device::ScreenWidth()) / std::max(1, ww);
  float sy = static_cast<float>(Device::ScreenHeight()) / std::max(1, wh);
  return {x * sx, Device::ScreenHeight() - y * sy};
}
}  // namespace

bool PumpSdlEvents(InputSystem& input, SdlRenderer* renderer) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop still drains the events queued behind the quit.
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can report a finger as a mouse too; skipping SDL_TOUCH_MOUSEID keeps one tap from
        // becoming two touches.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PushPointerDown(InputSystem::kMouseId,
                                ToScreen(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PushPointerUp(InputSystem::kMouseId,
                              ToScreen(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.PushPointerMove(InputSystem::kMouseId,
                                ToScreen(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float notches = static_cast<float>(e.wheel.y);
        // A flipped wheel reports the opposite sign.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input.PushWheel(notches, ToScreen(SDL_GetWindowFromID(e.wheel.windowID), x, y));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger coordinates run from 0 to 1 with y down: (0.5, 0.25) on a 1080x1920 screen gives
        // (540, 1440).
        Vector2 p{e.tfinger.x * Device::ScreenWidth(), (1.0f - e.tfinger.y) * Device::ScreenHeight()};
        // Masking the sign bit keeps the id non-negative, so a finger never takes kMouseId (-1).
        int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
        if (e.type == SDL_FINGERDOWN)
          input.PushPointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
          input.PushPointerMove(id, p);
        else
          input.PushPointerUp(id, p);
        break;
      }
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.PushBackKeyReleased();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE)
          input.PushEditKey(EditKey::Backspace);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          input.PushEditKey(EditKey::Submit);
        break;
      case SDL_TEXTINPUT:
        input.PushText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          input.PushFocus(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          input.PushFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer)
          renderer->OnWindowResized(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          open = false;
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace engine
