#pragma once
// What every screen needs before the first one opens: the object templates of the screens and
// popups, the program's message bus, the UI root (kept across scenes), the popup manager over its
// popup layer and the effect pool under its cache layer. Each maker keeps what exists already,
// so a second call changes nothing.

// The templates of the popups, the goods bar and the in-game screen. Once per engine.
void BFRegisterScreenTemplates();
void BFBootMessageBus();
void BFBootUIRoot();
// Needs the UI root.
void BFBootPopupManager();
// Needs the UI root. The pool is process-wide; one whose root went with an earlier engine starts again.
void BFBootEffectPool();
// All four, for runs without the boot controller (tools and tests): the bus's due messages are
// then delivered once a frame by a component on the UI root.
void BFBootScreens();
