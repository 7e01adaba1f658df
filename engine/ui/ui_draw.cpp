/*
 * Turns the active scene objects into screen-space quads for one frame. One walk flattens them
 * into records of panels, widgets and cameras, with transforms and panel alphas already multiplied
 * down the tree. Then each camera, lowest depth first, goes over the whole widget list and lets
 * the widgets on its visible layers fill their geometry. Widgets are handed over in walk order;
 * the DrawOrder given with their items carries the camera, panel and depth keys.
 */
#include "engine/ui/ui_draw.h"

#include "engine/core/engine.h"
#include "engine/core/singleton_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Float error puts a pixel edge at 99.99997; the software renderer truncates, so neighbouring
// parts of a sliced sprite would leave a seam.
float Snap(float v) {
  // Only values within a thousandth of a whole pixel move: 99.9996 becomes 100, while 99.5 stays.
  float r = std::round(v);
  return std::fabs(v - r) < 1e-3f ? r : v;
}
}  // namespace

void WidgetGeometry::Begin(const Texture* texture) { m_List.BeginItem(texture, m_Order, m_Clip, m_Blend); }

void WidgetGeometry::AddQuad(const Vector2 (&pos)[4], const Vector2 (&uv)[4], const Color (&color)[4]) {
  static constexpr int kFrom[4] = {1, 2, 3, 0};  // draw-list order: top-left, top-right, bottom-right, bottom-left
  DrawQuad q;
  float h = static_cast<float>(m_List.Height());
  for (int i = 0; i < 4; ++i) {
    int k = kFrom[i];
    Vector3 world = m_Transform.Apply({pos[k].x, pos[k].y, 0});
    Vector3 s = m_Projection.ToScreen(world);
    // One corner behind a perspective camera drops the whole quad, as nothing reaches the list
    // before the loop ends.
    if (!m_Projection.orthographic && s.z <= 0) return;  // behind the camera
    Color c = color[k];
    c.a *= m_Alpha;
    // ToScreen's y grows upward and the list's grows downward: with a height of 720, a point at
    // 700 lands at 20.
    q.v[i] = DrawVertex{Snap(s.x), Snap(h - s.y), Color32::From(c), uv[k].x, uv[k].y};
  }
  m_List.AddQuad(q);
}

void WidgetGeometry::AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                             Color bottom, Color top) {
  // An empty or reversed rectangle adds no quad, so a widget of zero width needs no check of its
  // own.
  if (x1 <= x0 || y1 <= y0) return;
  Vector2 pos[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  Vector2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
  Color col[4] = {bottom, top, top, bottom};
  AddQuad(pos, uv, col);
}

namespace {

// parent is an index into the same vector, or -1 with no panel above. Indices stay valid when the
// vector grows during the walk; pointers to records would not.
struct PanelRecord {
  Panel* panel;
  int parent;
  Affine transform;
  float alpha;
  int clip;  // for the camera being drawn: -2 not made yet, -1 none
};

struct WidgetRecord {
  Widget* widget;
  Affine transform;
  int panel;
  float alpha;
  int layer;
};

struct CameraRecord {
  Camera* camera;
  int order;
};

// Kept between frames so a warm frame allocates nothing.
struct UiDrawScratch {
  std::vector<PanelRecord> panels;
  std::vector<WidgetRecord> widgets;
  std::vector<CameraRecord> cameras;
};

// Applies the local scale, then the rotation, then the parent's map. Keeping whole axes preserves
// the shear that a rotated child gets under an unevenly scaled parent, which a position, rotation
// and scale could not hold.
Affine Compose(const Affine& parent, const Transform& t) {
  Vector3 s = t.LocalScale();
  Quaternion q = t.LocalRotation();
  Affine r;
  r.origin = parent.Apply(t.LocalPosition());
  r.ax = parent.ApplyDirection(q * Vector3{s.x, 0, 0});
  r.ay = parent.ApplyDirection(q * Vector3{0, s.y, 0});
  r.az = parent.ApplyDirection(q * Vector3{0, 0, s.z});
  return r;
}

// Goes over the components three times because the passes depend on each other: root scale, then
// panels and cameras, then widgets. panel and alpha are passed by value, so a panel affects its
// own object and what is below it, but not its siblings.
void Walk(GameObject& o, const Affine& parentTransform, int panel, float alpha, UiDrawScratch& s) {
  if (o.IsDestroyed() || !o.ActiveSelf()) return;
  std::size_t count = o.ComponentCount();
  // UpdateScale can change the local scale that Compose reads next, so it has to run first for a
  // resize to show in this frame.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = o.ComponentAt(i);
    if (c && !c->IsDestroyed() && c->Enabled())
      if (auto* root = dynamic_cast<UIRoot*>(c)) root->UpdateScale();
  }
  Affine transform = Compose(parentTransform, *o.GetTransform());
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = o.ComponentAt(i);
    if (!c || c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* p = dynamic_cast<Panel*>(c)) {
      // Panel alphas multiply downward: 0.5 inside 0.5 gives 0.25. The widget's own alpha is not
      // in here; it comes with the colours passed to AddQuad.
      alpha *= p->Alpha();
      s.panels.push_back({p, panel, transform, alpha, -2});
      panel = static_cast<int>(s.panels.size()) - 1;
    } else if (auto* cam = dynamic_cast<Camera*>(c)) {
      s.cameras.push_back({cam, static_cast<int>(s.cameras.size())});
    }
  }
  // A separate pass, so a widget belongs to a panel on its own object even when the panel is the
  // later component.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = o.ComponentAt(i);
    if (!c || c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* w = dynamic_cast<Widget*>(c)) s.widgets.push_back({w, transform, panel, alpha, o.Layer()});
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (GameObject* child = o.ChildAt(i)) Walk(*child, transform, panel, alpha, s);
}

// Returns the panel's clip index in the draw list, or -1 for none. The result is stored in the
// record, so a panel's clip is made at most once per camera, and parents are resolved first
// because a clip is cut by the one around it.
int ClipFor(UiDrawScratch& s, int index, const CameraProjection& proj, DrawList& list) {
  if (index < 0) return -1;
  PanelRecord& p = s.panels[static_cast<std::size_t>(index)];
  if (p.clip != -2) return p.clip;
  int parentClip = ClipFor(s, p.parent, proj, list);
  if (!p.panel->HasClipping()) return p.clip = parentClip;
  Rect r = p.panel->FinalClipRect();
  float h = static_cast<float>(list.Height());
  Vector3 a = proj.ToScreen(p.transform.Apply({r.xMin(), r.yMin(), 0}));
  Vector3 b = proj.ToScreen(p.transform.Apply({r.xMax(), r.yMax(), 0}));
  // The screen length of one local unit along each axis turns softness from panel units into
  // pixels; hypot keeps it right for a rotated panel.
  Vector3 o = proj.ToScreen(p.transform.Apply({0, 0, 0}));
  Vector3 ux = proj.ToScreen(p.transform.Apply({1, 0, 0}));
  Vector3 uy = proj.ToScreen(p.transform.Apply({0, 1, 0}));
  float sx = std::hypot(ux.x - o.x, ux.y - o.y), sy = std::hypot(uy.x - o.x, uy.y - o.y);
  DrawClip clip;
  clip.x0 = std::min(a.x, b.x);
  clip.x1 = std::max(a.x, b.x);
  // Flipping y swaps the ends: the highest screen y becomes the top edge, y0.
  clip.y0 = h - std::max(a.y, b.y);
  clip.y1 = h - std::min(a.y, b.y);
  Vector2 soft = p.panel->ClipSoftness();
  if (p.panel->GetClipping() == Clipping::TextureMask && p.panel->ClipTexture()) {
    clip.mask = p.panel->ClipTexture().get();  // the mask's own alpha makes any soft edge
  } else {
    clip.softX = std::max(0.0f, soft.x) * sx;
    clip.softY = std::max(0.0f, soft.y) * sy;
  }
  // Intersects with the outer clip, so 0..100 inside 50..200 leaves 50..100. The larger softness
  // of the two is kept.
  if (parentClip >= 0) {
    const DrawClip& outer = list.Clips()[static_cast<std::size_t>(parentClip)];
    clip.x0 = std::max(clip.x0, outer.x0);
    clip.y0 = std::max(clip.y0, outer.y0);
    clip.x1 = std::min(clip.x1, outer.x1);
    clip.y1 = std::min(clip.y1, outer.y1);
    clip.softX = std::max(clip.softX, outer.softX);
    clip.softY = std::max(clip.softY, outer.softY);
  }
  // Clips that do not overlap come out reversed, such as 50..10 from 0..10 inside 50..90; this
  // makes them empty at 50..50.
  if (clip.x1 < clip.x0) clip.x1 = clip.x0;
  if (clip.y1 < clip.y0) clip.y1 = clip.y0;
  return p.clip = list.AddClip(clip);
}

}  // namespace

void CollectUiDrawList(Engine& engine, DrawList& list) {
  UiDrawScratch& s = SingletonRegistry::Get().Slot<UiDrawScratch>();
  s.panels.clear();
  s.widgets.clear();
  s.cameras.clear();
  Affine identity;
  engine.ForEachScene([&](Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
      if (GameObject* root = scene.RootAt(i)) Walk(*root, identity, -1, 1.0f, s);
  });
  // std::sort is not stable, so cameras of equal depth are kept in walk order by their index.
  std::sort(s.cameras.begin(), s.cameras.end(), [](const CameraRecord& a, const CameraRecord& b) {
    if (a.camera->Depth() != b.camera->Depth()) return a.camera->Depth() < b.camera->Depth();
    return a.order < b.order;
  });
  // The first solid-colour camera in depth order sets the frame's clear colour; later ones do not
  // replace it.
  bool cleared = false;
  for (std::size_t ci = 0; ci < s.cameras.size(); ++ci) {
    Camera* cam = s.cameras[ci].camera;
    if (!cleared && cam->ClearFlags() == CameraClearFlags::SolidColor) {
      list.SetClearColor(cam->BackgroundColor());
      cleared = true;
    }
    CameraProjection proj = cam->Projection();
    // Clips are in screen pixels of one camera's projection, so the indices of the previous camera
    // must be forgotten.
    for (auto& p : s.panels) p.clip = -2;
    for (const WidgetRecord& w : s.widgets) {
      if (!cam->IsLayerVisible(w.layer)) continue;
      DrawOrder order;
      order.camera = static_cast<int>(ci);
      // A widget without a panel keeps DrawOrder's default panel keys and gets clip -1.
      if (w.panel >= 0) {
        const Panel* p = s.panels[static_cast<std::size_t>(w.panel)].panel;
        order.panelKey = p->OrderKey();
        order.panelDepth = p->Depth();
        order.panelCreation = p->CreationOrder();
      }
      order.widgetDepth = w.widget->Depth();
      order.widgetCreation = w.widget->CreationOrder();
      int clip = ClipFor(s, w.panel, proj, list);
      // The geometry holds references to proj and the record's transform, so OnFill must not keep
      // it beyond the call.
      WidgetGeometry geometry(list, proj, w.transform, w.alpha, order, clip, w.widget->Blend());
      w.widget->OnFill(geometry);
    }
  }
}

}  // namespace engine
