// The loading screen's templates: each picture is a tinted backdrop with the drawn loading
// picture, its title, a progress bar and the version line; the look is in content/ui/boot/.
#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/boot_components.h"
#include "game/toolkit/ui_loading.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// Gives nullptr when the template has no object at `path`, so a caller has to test the result or
// be able to store null.
template <class T>
T* Find(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

// Runs on the template's root after the nodes of loading.json are built. The three paths must
// exist in that file, since the result of Find is used without a test.
void ScreenBehaviour(engine::GameObject& root) {
  auto* screen = root.AddComponent<BFUILoading>();
  screen->m_PreLoadingGroup = root.GetTransform()->Find("PreLoading")->GetGameObject();
  screen->m_RuntimeLoadingGruop = root.GetTransform()->Find("RuntimeLoading")->GetGameObject();
  screen->m_LoadingObjectParent = root.GetTransform()->Find("RuntimeLoading/LoadingObject")->GetGameObject();
}

void PictureBehaviour(engine::GameObject& root) {
  auto* picture = root.AddComponent<BFUILoadingObject>();
  auto* bar = Find<engine::ProgressBar>(root, "LoadProgressBar");
  // The background is joined here because the "ProgressBar" entry of a template file reads
  // foreground, value and fill, but no background.
  if (bar) bar->SetBackground(Find<engine::Sprite>(root, "LoadProgressBar/Back"));
  picture->m_LoadProgressBar = bar;
  picture->m_VersionLabel = Find<engine::Label>(root, "Version");
}

}  // namespace

void BFUILoading::RegisterTemplates() {
  BFRegisterBootComponents();
  // A file that cannot be read is logged and skipped, and the rest still register. The pictures
  // share PictureBehaviour, so their files use the same node names, "LoadProgressBar" and
  // "Version".
  bf_widgets::RegisterUiTemplateFile("ui/boot/loading.json", TemplatePath, ScreenBehaviour);
  bf_widgets::RegisterUiTemplateFile("ui/boot/loading_logo.json", LogoLoadingPath, PictureBehaviour);
  bf_widgets::RegisterUiTemplateFile("ui/boot/loading_intro.json", "Prefab/UI/Loading/Loading_Intro", PictureBehaviour);
  bf_widgets::RegisterUiTemplateFile("ui/boot/loading_field_to_single.json", "Prefab/UI/Loading/Loading_FieldToSingle",
                                     PictureBehaviour);
  bf_widgets::RegisterUiTemplateFile("ui/boot/loading_single_to_field.json", "Prefab/UI/Loading/Loading_SingleToField",
                                     PictureBehaviour);
}
