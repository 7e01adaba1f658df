#pragma once
// The wrapper over the online backend: sign-in state, the database of cloud records ("userdb"/
// <user id>, raw JSON passed through) and the remote flag that switches the store version check
// on. It is analytics backend 1 of the hub but reports nothing itself: the backend gathers its
// own usage data.
#include <string>

#include "game/services/analytics.h"

class BFAnalytics_OnlineHub : public BFAnalytics_Object {
 public:
  BFAnalytics_OnlineHub() : BFAnalytics_Object(static_cast<int32_t>(BFAnalytics::AnalyticsKind::OnlineHub)) {}
  ~BFAnalytics_OnlineHub() override;

  // The live hub; null before Initialize and after the hub is gone.
  static BFAnalytics_OnlineHub* Get();

  void Initialize(const Params& parameters) override;
  void InitializeUser(const std::string& userId) override { m_AnalyticsUserId = userId; }
  void SetAge(int32_t) override {}
  void SetGender(int32_t) override {}
  void LogEvent(const std::string&, const Params*) override {}
  void LogPayment(const std::string&, const std::string&, int32_t, double, const std::string&, const std::string&,
                  const Params&) override {}

  const std::string& AnalyticsUserId() const { return m_AnalyticsUserId; }

 private:
  std::string m_AnalyticsUserId;
};
