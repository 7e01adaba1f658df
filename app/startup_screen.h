#pragma once
// The frame the game shows until its screens come: a title on a framed panel.
namespace engine {
class Engine;
}

void ShowStartupScreen(engine::Engine& engine);
