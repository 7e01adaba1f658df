#pragma once
// How the kitchen's decorations stack inside the kitchen's panel.
struct KitchenArt {
  // Each decoration draws above those before it in the table.
  static constexpr int DepthStep = 5;
};
