#pragma once
// The start-up agreements: the data-protection consent (regions that require it) and the terms
// of service with the collection of personal information (Korean), their popups and where the
// answers are kept on the device.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
}  // namespace engine

// The consent answer, kept in the preferences.
class BFTermsAgreementFlag {
 public:
  static constexpr const char* Key = "0BA8EA25-162D-4403-83D5-A257325C2122";
  static bool HasAgreed();
  // Stores 1 or 0 and saves the preferences.
  static void SetAgreed(bool agreed);
};

// The terms answer, kept in the preferences as 1 (agreed) or 0.
class TermsDataRecord {
 public:
  static constexpr const char* Name = "TermsData";
  static constexpr const char* Version = "0.0.0.1";
  bool Agreed = false;
  void Load();
  void Save() const;
  static std::string Key();
};

// Which of the consent popup's button groups shows.
enum class BFConsentButtonType : int32_t { AppStart = 0, Agree_Disagree = 1, YesNo = 2 };

class GdprPopupRequest : public BFPopupRequest {
 public:
  GdprPopupRequest() : BFPopupRequest(BFPopupType::GDPR) {}
  BFConsentButtonType ButtonType = BFConsentButtonType::AppStart;
  bool ShowCloseButton = true;
};

class TermsPopupRequest : public BFPopupRequest {
 public:
  TermsPopupRequest() : BFPopupRequest(BFPopupType::Terms) {}
};

// Confirm agrees; close (the close button, a refusing button or the back key) refuses.
class BFPopup_EUGDPR : public BFPopupClass<BFPopup_EUGDPR> {
 public:
  static constexpr uint32_t TitleTextId = 1314533;
  static constexpr uint32_t ContextTextId = 1314534;
  static constexpr uint32_t AcceptTextId = 1314535;
  static constexpr uint32_t AgreeTextId = 1314536;
  static constexpr uint32_t DisagreeTextId = 1314537;
  static constexpr uint32_t YesTextId = 1314538;
  static constexpr uint32_t NoTextId = 1314539;
  static constexpr uint32_t LearnMoreTextId = 1314542;
  static constexpr int GroupCount = 3;
  // The privacy policy page of the build's store (a build setting), in the device's browser.
  static std::string PrivacyPolicyUrl();
  void OnClickLearnMore();
  engine::Ref<engine::GameObject> m_ButtonGroupContainer[GroupCount];
  engine::Ref<engine::GameObject> m_CloseButton;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override { m_Current.reset(); }
  VELMIRA_REFS(m_ButtonGroupContainer, m_CloseButton);

 private:
  std::shared_ptr<GdprPopupRequest> m_Current;
};

// Both boxes ticked confirms, after a short notice; the back key before that offers to quit.
class BFPopup_Terms : public BFPopupClass<BFPopup_Terms> {
 public:
  static constexpr const char* TermsTextName = "Terms_service";
  static constexpr const char* InfoGatherTextName = "Terms_InfoGather";
  static constexpr uint32_t TitleTextId = 1314540;
  static constexpr uint32_t AgreeTextId = 1314541;
  static constexpr uint32_t AgreedToastTextId = 635906;
  static constexpr uint32_t QuitTextId = 518914;
  static constexpr float ConfirmDelaySeconds = 3.1f;

  void OnClickTerms();
  void OnClickPersonalInfoCollect();
  bool IsTermsChecked() const { return m_TermsChecked; }
  bool IsInfoCollectChecked() const { return m_InfoCollectChecked; }

  engine::Ref<engine::Label> m_TermsLabel;
  engine::Ref<engine::Label> m_InfoCollectLabel;
  engine::Ref<engine::GameObject> m_TermsCheckSprite;
  engine::Ref<engine::GameObject> m_InfoCollectCheckSprite;
  engine::Ref<engine::GameObject> m_LockerGroup;
  engine::Ref<engine::GameObject> m_OffsetTransform;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;
  VELMIRA_REFS(m_TermsLabel, m_InfoCollectLabel, m_TermsCheckSprite, m_InfoCollectCheckSprite, m_LockerGroup,
               m_OffsetTransform);

 private:
  void Refresh();
  engine::Routine ConfirmLater();

  std::shared_ptr<TermsPopupRequest> m_Current;
  bool m_TermsChecked = false;
  bool m_InfoCollectChecked = false;
  engine::RoutineHandle m_ConfirmRoutine;
};

class BFTermsPopupTemplates {
 public:
  static void Register();
};
