#pragma once
// The names of the scenes the controllers load.
inline constexpr const char* kIntroSceneName = "05.Scene_Intro";
inline constexpr const char* kFieldSceneName = "30.Scene_InField";
inline constexpr const char* kIngameSceneName = "40.Scene_InGame";
// Opened before the main scene, in this order.
inline constexpr const char* kBootstrapSceneName = "Scene_Bootstrap";
inline constexpr const char* kSplashSceneName = "Scene_Splash";
