#pragma once
// The lobby's five tabs: a controller per tab and the switch between them. The current
// controller alone gets the frame update and the back key.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/message_bus.h"
#include "game/core/util.h"

class BFSceneLoadFunctionList;
class BFTutorialManager;
class BFUIFieldMain;

class BFFieldContentsController : public BFMessageReceiver {
 public:
  explicit BFFieldContentsController(FieldContentsType type) : m_Type(type) {}
  ~BFFieldContentsController() override = default;

  // Keeps the lobby frame and the tutorial manager (either may be null), then OnInit.
  bool Initialize(BFUIFieldMain* fieldMain = nullptr, BFTutorialManager* tutorial = nullptr) {
    m_FieldMain = fieldMain;
    m_Tutorial = tutorial;
    return OnInit();
  }
  void Release() { OnRelease(); }
  void UpdateFrame() { OnUpdate(); }
  FieldContentsType GetContentsType() const { return m_Type; }
  BFUIFieldMain* GetFieldMain() const { return m_FieldMain; }
  BFTutorialManager* GetTutorialManager() const { return m_Tutorial; }

  virtual bool OnInit() { return true; }
  virtual void OnRelease() {}
  virtual void OnUpdate() {}
  virtual void OnEnter(FieldContentsType /*previous*/) {}
  virtual void OnLeave(FieldContentsType /*next*/) {}
  // The tab's steps of the lobby's load, each building its screen behind the loading screen.
  virtual void AddLoadFunctions(BFSceneLoadFunctionList& /*functions*/) {}
  virtual void OnStart() {}
  virtual bool OnBackKey() { return false; }

 private:
  FieldContentsType m_Type = FieldContentsType::MaxCount;
  BFUIFieldMain* m_FieldMain = nullptr;
  BFTutorialManager* m_Tutorial = nullptr;
};

class BFFieldContentsSwitcher {
 public:
  // Controllers are added in tab order (Home, Star, Shop, Mail, Setting).
  void Add(std::unique_ptr<BFFieldContentsController> controller);
  // Initialize of every controller in order; false when one refuses.
  bool Bind(BFUIFieldMain* fieldMain = nullptr, BFTutorialManager* tutorial = nullptr);
  void AddLoadFunctions(BFSceneLoadFunctionList& functions);
  void StartAll();
  void UpdateCurrent();
  bool OnBackKey();
  FieldContentsType GetCurrentType() const;
  BFFieldContentsController* Find(FieldContentsType type) const;
  template <class T>
  T* Find(FieldContentsType type) const {
    return dynamic_cast<T*>(Find(type));
  }
  // The current tab leaves for `type`, then `type` enters from the previous one. False, changing
  // nothing, for the tab already current or a tab without a controller.
  bool Switch(FieldContentsType type);
  void Release();

 private:
  std::vector<std::unique_ptr<BFFieldContentsController>> m_Controllers;
  BFFieldContentsController* m_Current = nullptr;
};
