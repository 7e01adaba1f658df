#pragma once
// The program-wide error dialog, for where the popup framework may be missing or must be
// bypassed (storage full, a missing permission, declined terms). One instance, kept across scene
// loads, shown above everything; the callback gets true for confirm or yes, false for no.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/input_helper.h"

namespace engine {
class Label;
}

enum class GlobalErrorButtons : int32_t { Confirm = 0, YesNo = 1 };

class BFUIGlobalError : public engine::Cloneable<BFUIGlobalError>, public IInputHandler {
 public:
  static constexpr const char* ObjectName = "UIGlobalError";
  static constexpr const char* TemplatePath = "Prefab/UI/Common/UIGlobalError";
  using Callback = std::function<void(bool)>;

  static void Show(bool unlockAll, const std::string& title, const std::string& message, GlobalErrorButtons buttons,
                   Callback callback = {}, bool infiniteShow = false);
  static void ShowError(const std::string& title, const std::string& message, bool infiniteShow = false,
                        Callback callback = {});
  static bool IsActive();
  static BFUIGlobalError* Instance();

  void OnClickConfirm();
  void OnClickClose();
  bool OnInputEvent(BFInputEvent inputEvent) override;

  GlobalErrorButtons Mode() const { return m_Mode; }

  engine::Ref<engine::Label> m_Title;
  engine::Ref<engine::Label> m_Context;
  bool m_InfiniteShow = false;
  // Re-translates the fixed captions; the UI layer sets it.
  std::function<void()> m_RefreshLocalLabels;
  std::array<engine::Ref<engine::GameObject>, 2> m_ButtonGroup;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static BFUIGlobalError* CreateInstance();
  void SetButtons(GlobalErrorButtons buttons);
  void Close();

  GlobalErrorButtons m_Mode = GlobalErrorButtons::Confirm;
  Callback m_Callback;
};
