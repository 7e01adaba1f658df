#pragma once
// Feeds SDL's window events to the input system: mouse buttons and fingers as touches, Escape
// and the Android back key on release, focus changes as pause and resume, resizes to the
// renderer. Returns false when the window was closed.
namespace engine {

class InputSystem;
class SdlRenderer;

bool PumpSdlEvents(InputSystem& input, SdlRenderer* renderer);

}  // namespace engine
