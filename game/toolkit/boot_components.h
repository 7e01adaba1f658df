#pragma once
// Template-file components for what the boot's screens draw that the file format has no field
// for: a tinted plain rectangle, a label's gradient and eight-way outline, and a title that
// keeps its designed font while it follows the player's language.

// Idempotent; run before the boot's template files are built. It registers the colour tweens' components
// too (the first templates the game builds are the boot's).
void BFRegisterBootComponents();
