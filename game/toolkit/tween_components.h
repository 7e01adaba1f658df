#pragma once
// Template-file components for the colour tweens:
//   "TweenColorGradient" {"stops": [{"at": 0, "colour": [r, g, b, a]}, ...]} colours the widget
//     on its object (or below) along the stops; without "stops" it runs white to white.
//   "TweenIntensity" {"from": 0, "to": 1} drives the alpha of its object's material colour.
// Both take the fields every tween of the format takes: "duration", "delay", "style" (once,
// loop, pingPong), "method", "group", "enabled", "ignoreTimeScale".

// Idempotent; run before a template using them is built.
void BFRegisterTweenComponents();
