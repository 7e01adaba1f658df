#pragma once
// What every screen needs before the first one opens: the object templates of the screens and
// popups, and, on the main scene's first load, the program's message bus (delivered once a
// frame), the UI root (kept across scenes), the popup manager over its popup layer and the
// effect pool under its cache layer.

// The templates of the popups, the goods bar and the in-game screen. Once per engine.
void BFRegisterScreenTemplates();
// Makes what is missing of the message bus, the UI root, the popup manager and the effect pool; what exists is
// kept, so a second load of the main scene changes nothing.
void BFBootScreens();
