#pragma once
// The request record a caller hands to the popup manager: the kind and the two answers. A popup
// may write its answer into fields of its own record before it closes; the handler reads them.
#include <functional>
#include <memory>

#include "game/screens/popups/popup_type.h"

class BFPopupRequest;
using BFPopupResultHandler = std::function<void(BFPopupRequest&)>;

class BFPopupRequest {
 public:
  explicit BFPopupRequest(BFPopupType type) : m_Type(type) {}
  virtual ~BFPopupRequest() = default;

  void SetCallbacks(BFPopupResultHandler confirm, BFPopupResultHandler cancel) {
    m_Confirm = std::move(confirm);
    m_Cancel = std::move(cancel);
  }
  void ClearCallbacks() {
    m_Confirm = {};
    m_Cancel = {};
  }
  // A handler may replace the callbacks (or open the next popup); the running one is a copy.
  void InvokeConfirm() {
    if (BFPopupResultHandler h = m_Confirm) h(*this);
  }
  void InvokeCancel() {
    if (BFPopupResultHandler h = m_Cancel) h(*this);
  }
  bool HasCancel() const { return static_cast<bool>(m_Cancel); }
  BFPopupType PopupType() const { return m_Type; }
  static bool IsType(const BFPopupRequest* request, BFPopupType type) {
    return request != nullptr && request->m_Type == type;
  }

 private:
  BFPopupType m_Type;
  BFPopupResultHandler m_Confirm;
  BFPopupResultHandler m_Cancel;
};
