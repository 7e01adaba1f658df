#pragma once
// Kinds of scene, how a switch treats the loading screen, and the load process's state.
#include <cstdint>

enum class BFSceneType : int32_t {
  None = 0,
  Intro = 1,
  Login = 2,
  InField = 3,
  InGame = 4,
  InPVP = 5,
  InGameData = 6,
  // Tool scenes.
  Tool = 1000,
  TestSandbox = 1001,
  StageEditor = 1002,
  FieldEditor = 1003,
  KitchenEditor = 1004,
  KitchenTester = 1005,
  LoadingEditor = 1006,
  ShopEditor = 1007,
  EffectEditor = 1008,
  ServerLogViewer = 1009,
};

// All: shown at the start, hidden at the end. OnlyShow: shown and left shown.
// OnlyHide: left as it is at the start, hidden at the end.
enum class LoadingShowType : int32_t { All = 0, OnlyShow = 1, OnlyHide = 2 };

enum class BFSceneLoadState : int32_t { None = 0, Loading = 1, LoadingDone = 2 };
