#pragma once
// The one popup manager: makes each kind's popup from its object template on first use, keeps it
// for reuse, shows requests and keeps the open popups in opening order (the last is the top).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Transform;
}

class BFPopupPrefabRegistry {
 public:
  BFPopupPrefabRegistry();
  // "" for a kind without a template (None, MaxCount).
  const std::string& PathOf(BFPopupType type) const;
  // A new copy of the kind's template, named as the template, or nullptr.
  BFPopupObject* InstantiatePopup(BFPopupType type) const;

 private:
  std::map<BFPopupType, std::string> m_Paths;
};

class BFPopupManager : public std::enable_shared_from_this<BFPopupManager> {
 public:
  static BFPopupManager* Instance();

  // Makes this the program's manager; only the first call has an effect.
  bool Register();
  bool SetRoot(engine::Transform* root);
  engine::Transform* Root() const;

  bool Show(std::shared_ptr<BFPopupRequest> request);
  bool ClosePopup(BFPopupType type);
  bool CloseAll();
  bool IsShowing(BFPopupType type) const;
  BFPopupObject* GetPopup(BFPopupType type) const;
  bool HasPopup(BFPopupType type) const { return GetPopup(type) != nullptr; }
  BFPopupType TopPopupType() const;
  int OpenCount() const { return static_cast<int>(m_OpenList.size()); }
  bool UpdateDirect(BFPopupType type, const std::shared_ptr<BFPopupRequest>& request);
  bool UpdateUI(BFPopupType type);
  void OnPopupClosed(BFPopupObject* popup);
  void ReleaseAll();
  const BFPopupPrefabRegistry& Registry() const { return m_Registry; }

 private:
  BFPopupObject* Create(BFPopupType type);
  void RemoveFromOpenList(BFPopupObject* popup);
  // Lifts the popup's panels over the loading screen when it is up and, for a popup coming
  // up (not a refresh), over the shown popups of its own layer or below: the popup shown last
  // draws on top, whichever of them was made first.
  void LiftForShow(BFPopupType type, BFPopupObject& popup, bool comingUp);

  bool m_Registered = false;
  engine::Ref<engine::GameObject> m_Root;
  std::map<BFPopupType, engine::Ref<BFPopupObject>> m_Popups;
  // How far each popup's panels are lifted now, over the loading screen and over the popups
  // shown before it.
  struct Lift {
    int loading = 0;
    int stack = 0;
    int Total() const { return loading + stack; }
  };
  std::map<BFPopupType, Lift> m_Lift;
  std::vector<engine::Ref<BFPopupObject>> m_OpenList;
  BFPopupPrefabRegistry m_Registry;
};
