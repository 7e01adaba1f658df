#pragma once
// The lobby's five tabs: a controller per tab and the switch between them. The current
// controller alone gets the frame update and the back key.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/message_bus.h"
#include "game/core/util.h"

class BFFieldContentsController : public BFMessageReceiver {
 public:
  explicit BFFieldContentsController(FieldContentsType type) : m_Type(type) {}
  ~BFFieldContentsController() override = default;

  bool Initialize() { return OnInit(); }
  void Release() { OnRelease(); }
  void UpdateFrame() { OnUpdate(); }
  FieldContentsType GetContentsType() const { return m_Type; }

  virtual bool OnInit() { return true; }
  virtual void OnRelease() {}
  virtual void OnUpdate() {}
  virtual void OnEnter(FieldContentsType /*previous*/) {}
  virtual void OnLeave(FieldContentsType /*next*/) {}
  virtual void OnStart() {}
  virtual bool OnBackKey() { return false; }

 private:
  FieldContentsType m_Type = FieldContentsType::MaxCount;
};

class BFFieldContentsSwitcher {
 public:
  // Controllers are added in tab order (Home, Star, Shop, Mail, Setting).
  void Add(std::unique_ptr<BFFieldContentsController> controller);
  // Initialize of every controller in order; false when one refuses.
  bool Bind();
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
