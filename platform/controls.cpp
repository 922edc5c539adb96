#include "platform/controls.h"

#include <algorithm>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/backend.h"
#include "platform/dispatch.h"
#include "platform/menus.h"
#include "platform/scaling.h"

namespace sd {

const EnumInfo& AlignEnum() {
  static const EnumInfo e{"TAlign",
                          {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
  return e;
}

const EnumInfo& AlignmentEnum() {
  static const EnumInfo e{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
  return e;
}

const EnumInfo& DragModeEnum() {
  static const EnumInfo e{"TDragMode", {"dmManual", "dmAutomatic"}};
  return e;
}

namespace {
const std::vector<std::pair<std::string, TCursor>>& cursorNames() {
  static const std::vector<std::pair<std::string, TCursor>> names = {
      {"crDefault", crDefault}, {"crNone", crNone},     {"crArrow", crArrow},
      {"crCross", crCross},     {"crIBeam", crIBeam},   {"crHourGlass", crHourGlass},
      {"crDrag", crDrag},       {"crNoDrop", crNoDrop},
  };
  return names;
}

// The focus host at the top of the control's parents (its form); nullptr when the top is none.
FocusHost* focusHostOf(const TControl& control) {
  return dynamic_cast<FocusHost*>(control.TopParent());
}

// The one drag there can be at a time: its source, the control under the mouse and whether
// that one accepts the source.
struct DragOperation {
  TControl* source = nullptr;
  TControl* target = nullptr;
  bool accepted = false;
};
DragOperation drag;

bool contains(const TControl& c, TPoint p) {
  return c.Visible() && p.X >= c.Left() && p.Y >= c.Top() && p.X < c.Left() + c.Width() &&
         p.Y < c.Top() + c.Height();
}

// The control a point of a window's client area is on: a windowed child (above the windowless
// ones), the last painted windowless child, or the window itself.
TControl* controlAt(TWinControl& window, TPoint p) {
  for (int i = window.ControlCount() - 1; i >= 0; --i)
    if (auto* w = dynamic_cast<TWinControl*>(window.Controls(i)); w && contains(*w, p))
      return controlAt(*w, {p.X - w->Left(), p.Y - w->Top()});
  for (int i = window.ControlCount() - 1; i >= 0; --i)
    if (TControl* c = window.Controls(i); !dynamic_cast<TWinControl*>(c) && contains(*c, p))
      return c;
  return &window;
}

// The drag's source at a point of its own client area: the control under it, asked whether it
// accepts the source, and the point in that control's coordinates.
TPoint dragOver(TPoint atSource) {
  // The point on the screen, and from there in each control's own coordinates.
  TPoint onScreen = drag.source->ClientToScreen(atSource);
  auto localTo = [&](const TControl& c) {
    TPoint o = c.ClientToScreen({0, 0});
    return TPoint{onScreen.X - o.X, onScreen.Y - o.Y};
  };
  auto* top = dynamic_cast<TWinControl*>(drag.source->TopParent());
  TControl* target = top ? controlAt(*top, localTo(*top)) : drag.source;
  // Each control asked hears the point in its own coordinates, the one left as well.
  TPoint local = localTo(*target);
  auto ask = [&](TControl* c, TDragState state) {
    bool accept = static_cast<bool>(c->OnDragOver);
    TPoint at = localTo(*c);
    if (accept) c->OnDragOver(c, drag.source, at.X, at.Y, state, accept);
    return accept;
  };
  TDragState state = dsDragMove;
  if (target != drag.target) {
    if (drag.target) ask(drag.target, dsDragLeave);
    drag.target = target;
    state = dsDragEnter;
  }
  drag.accepted = ask(target, state);
  GetBackend().SetCursor(drag.accepted ? drag.source->DragCursor() : crNoDrop);
  return local;
}
}  // namespace

std::string CursorToIdent(TCursor cursor) {
  for (const auto& [name, c] : cursorNames())
    if (c == cursor) return name;
  // A cursor without a name is written as its number; cursorProperty tells the two apart by the
  // first character.
  return std::to_string(cursor);
}

TCursor IdentToCursor(const std::string& ident) {
  for (const auto& [name, c] : cursorNames())
    if (name == ident) return c;
  throw EPropertyError("Unknown cursor " + ident);
}

TWinControl* NextInOrder(const std::vector<TWinControl*>& order, const TWinControl* current,
                         bool forward, const std::function<bool(TWinControl*)>& takes) {
  auto n = static_cast<std::ptrdiff_t>(order.size());
  auto it = std::find(order.begin(), order.end(), current);
  std::ptrdiff_t from = it == order.end() ? (forward ? -1 : n) : it - order.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t i = ((forward ? from + step : from - step) % n + n) % n;
    if (takes(order[i])) return order[i];
  }
  return nullptr;
}

// Gives the caption as it is read: "&Save && Exit" becomes "Save & Exit". A single '&' is dropped
// and the character after it kept, a doubled one leaves one '&', and an '&' at the very end
// disappears.
std::string StripAccelChars(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&';
      ++i;
      if (i < caption.size() && caption[i] != '&') out += caption[i];
      continue;
    }
    out += caption[i];
  }
  return out;
}

char AccelChar(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return AsciiUpper(caption[i + 1]);
  }
  return 0;
}

// A cursor property: an identifier such as crHourGlass, or a number for a cursor without one.
template <TCursor (TControl::*Get)() const, void (TControl::*Set)(TCursor)>
static PropInfo cursorProperty(const char* name, const char* defaultIdent) {
  PropInfo p;
  p.name = name;
  p.kind = PropKind::Integer;
  p.set = [](const PropInfo& info, TPersistent& o, const Value& v, PropertyContext&) {
    auto& c = static_cast<TControl&>(o);
    if (v.kind == Value::Kind::Int)
      (c.*Set)(static_cast<TCursor>(v.i));
    else
      (c.*Set)(IdentToCursor(ValueToString(v, info.name)));
  };
  if constexpr (kFormWriting) {
    p.get = [](const TPersistent& o) -> std::optional<Value> {
      TCursor c = (static_cast<const TControl&>(o).*Get)();
      std::string ident = CursorToIdent(c);
      return ident[0] == 'c' ? Value::Ident(ident) : Value::Int(c);
    };
    p.defaultValue = Value::Ident(defaultIdent);
  }
  return p;
}

// Properties of every control that only some classes publish.
PropInfo TControl::PublishedProperty(const std::string& name) {
  static const ClassInfo catalogue =
      ClassBuilder<TControl>("TControl", nullptr)
          .Enumeration<TAlign>("Align", &TControl::Align, &TControl::SetAlign, AlignEnum(), alNone)
          .String("Caption", &TControl::Caption, &TControl::SetCaption)
          .String("Text", &TControl::Text, &TControl::SetText)
          .Color("Color", &TControl::Color, &TControl::SetColor)
          .Stored([](const TControl& c) { return !c.ParentColor(); })
          .NoDefault()
          .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
          .Object("Font", [](TControl& c) -> TFont& { return c.Font(); })
          .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
          .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
          .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
          .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
          .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
          .Publish(cursorProperty<&TControl::DragCursor, &TControl::SetDragCursor>("DragCursor",
                                                                                   "crDrag"))
          .Enumeration<TDragMode>("DragMode", &TControl::DragMode, &TControl::SetDragMode,
                                  DragModeEnum(), dmManual)
          .Reference<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
          .Event("OnClick", &TControl::OnClick)
          .Event("OnDblClick", &TControl::OnDblClick)
          .Event("OnDragDrop", &TControl::OnDragDrop)
          .Event("OnDragOver", &TControl::OnDragOver)
          .Event("OnEndDrag", &TControl::OnEndDrag)
          .Event("OnMouseDown", &TControl::OnMouseDown)
          .Event("OnMouseMove", &TControl::OnMouseMove)
          .Event("OnMouseUp", &TControl::OnMouseUp)
          .Build();
  const PropInfo* p = catalogue.FindProperty(name);
  if (!p) throw EPropertyError("TControl has no property " + name);
  PropInfo copy = *p;
  // A font sub-property is stored only when the control does not take its parent's font.
  if (kFormWriting && name == "Font")
    copy.stored = [](const TPersistent& o) {
      return !static_cast<const TControl&>(o).ParentFont();
    };
  return copy;
}

const ClassInfo& TControl::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TControl>("TControl", &TComponent::StaticClass())
          .Integer("Left", &TControl::Left, &TControl::SetLeft)
          .Integer("Top", &TControl::Top, &TControl::SetTop)
          .Integer("Width", &TControl::Width, &TControl::SetWidth)
          .Integer("Height", &TControl::Height, &TControl::SetHeight)
          .Publish(cursorProperty<&TControl::Cursor, &TControl::SetCursor>("Cursor", "crDefault"))
          .String("Hint", &TControl::Hint, &TControl::SetHint)
          .Register();
  return info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // Every change to the font arrives here, whether it was set on this control or copied from the
  // parent. inFontUpdate_ tells them apart: a change made while it is false means the control has
  // a font of its own, so it stops following the parent.
  font_.OnChange = [this] {
    if (!inFontUpdate_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (drag.source == this || drag.target == this) drag = {};
  if (parent_) parent_->removeControl(this);
}

// Moves the control between parents in a fixed order: leave the old one, join the new one, then
// take over its font and colour where the control follows them, and last get a window and a place
// in the layout. A null parent stops after the first step.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  if (parent_) parent_->removeControl(this);
  parent_ = nullptr;
  if (!parent) return;
  parent->insertControl(this);
  parent_ = parent;
  if (parentFont_) {
    // Without the flag the assignment would look like the control's own choice, and OnChange would
    // clear parentFont_.
    inFontUpdate_ = true;
    font_.Assign(parent->Font());
    inFontUpdate_ = false;
  }
  if (parentColor_) {
    // Written straight to color_, as SetColor would end the following of the parent's colour.
    color_ = parent->Color();
    ColorChanged();
  }
  // When the parent has no window yet, nothing is made here: the parent's HandleNeeded creates its
  // children's windows along with its own.
  if (auto* w = dynamic_cast<TWinControl*>(this); w && parent->HandleAllocated()) w->HandleNeeded();
  RequestAlign();
  Invalidate();
}

TControl* TControl::TopParent() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return const_cast<TControl*>(c);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Called before and after the change, as both the area left behind and the new one need
  // repainting.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  Invalidate();
  if (align_ != alNone) RequestAlign();
  AlignControls();
}

// Takes bounds that the window already has. BoundsChanged is left out, as it would send them back
// to the peer; the children are still aligned to the new size.
void TControl::SetBoundsFromPeer(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  AlignControls();
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  align_ = value;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  CaptionChanged();
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  EnabledChanged();
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  // Invalidate does nothing for a hidden control, so the area is marked before hiding but after
  // showing. AlignControls skips hidden controls, so an aligned one also asks for a new layout.
  if (!value) Invalidate();
  visible_ = value;
  VisibleChanged();
  if (value) Invalidate();
  RequestAlign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  if (value && parent_) {
    inFontUpdate_ = true;
    font_.Assign(parent_->Font());
    inFontUpdate_ = false;
  }
}

void TControl::SetColor(TColor value) {
  // Comes before the comparison: setting the very colour inherited from the parent still makes it
  // the control's own, and later changes to the parent's colour pass it by.
  parentColor_ = false;
  if (value == color_) return;
  color_ = value;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  if (value && parent_ && color_ != parent_->Color()) {
    color_ = parent_->Color();
    ColorChanged();
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftStates shift, int x, int y) {
  if (button == mbLeft && dragMode_ == dmAutomatic) BeginDrag();
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftStates shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
  if (Dragging()) dragOver({x, y});
}

void TControl::MouseUp(TMouseButton button, TShiftStates shift, int x, int y) {
  if (Dragging() && button == mbLeft) {
    TPoint at = dragOver({x, y});
    DragOperation done = drag;
    drag = {};
    GetBackend().SetCursor(crDefault);
    TControl* taker = done.accepted ? done.target : nullptr;
    if (taker && taker->OnDragDrop) taker->OnDragDrop(taker, this, at.X, at.Y);
    if (OnEndDrag) OnEndDrag(this, taker, taker ? at.X : 0, taker ? at.Y : 0);
  }
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
  if (button == mbRight && popupMenu_) {
    TPoint at = ClientToScreen({x, y});
    popupMenu_->popupComponent_ = this;
    popupMenu_->Popup(at.X, at.Y);
    popupMenu_->popupComponent_ = nullptr;
  }
}

void TControl::BeginDrag() {
  drag = {this, nullptr, false};
}

bool TControl::Dragging() const {
  return drag.source == this;
}

TPoint TControl::ClientToScreen(TPoint point) const {
  TPoint in{point.X + left_, point.Y + top_};
  return parent_ ? parent_->ClientToScreen(in) : in;
}

TWinControl* TControl::AcceleratorTarget(char letter) {
  (void)letter;
  return nullptr;
}

TWinControl* TControl::PaintingParent() const {
  return parent_;
}

// Marks the control's rectangle in the window it is drawn on, which for a control without a window
// is its parent's. With no such window, or while hidden, there is nothing to mark.
void TControl::Invalidate() {
  TWinControl* p = PaintingParent();
  if (!p || !p->Peer() || !visible_) return;
  TRect r = BoundsRect();
  p->Peer()->Invalidate(&r);
}

void TControl::Update() {
  if (TWinControl* p = PaintingParent()) p->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// These hooks serve controls without a window; TWinControl replaces them with calls to its peer.
// Those for visibility and bounds are empty because SetVisible and SetBounds call Invalidate
// themselves.
void TControl::CaptionChanged() {
  Invalidate();
}
void TControl::EnabledChanged() {
  Invalidate();
}
void TControl::VisibleChanged() {}
void TControl::FontChanged() {
  Invalidate();
}
void TControl::ColorChanged() {
  Invalidate();
}
void TControl::BoundsChanged() {}

const ClassInfo& TGraphicControl::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClass()).Register();
  return info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

// Lends the parent's surface to the control's own canvas for one Paint. The origin is the
// control's corner, and font and brush are set afresh each time. Detach runs in a destructor, so
// the canvas lets go of the surface even when Paint throws.
void TGraphicControl::PaintOn(CanvasSurface& surface, TPoint origin) {
  canvas_.Attach(&surface, origin);
  canvas_.Font().Assign(Font());
  canvas_.Brush().SetColor(Color());
  struct Detach {
    TCanvas& c;
    ~Detach() { c.Detach(); }
  } detach{canvas_};
  Paint();
}

const ClassInfo& TWinControl::StaticClass() {
  // TabOrder is stored only with a parent, as without one it is just -1.
  static const ClassInfo& info =
      ClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass())
          .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
          .Stored([](const TWinControl& w) { return w.Parent() != nullptr; })
          .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
          .Register();
  return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The children must be unlinked here. Those this control owns are deleted later, in ~TComponent,
// when the TWinControl part is gone; with parent_ still set, ~TControl would call removeControl on
// it. SetParent(nullptr) takes the child out of controls_, which ends the loop.
TWinControl::~TWinControl() {
  // Children made by other owners must not keep a dangling parent.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  peer_.reset();
}

void TWinControl::insertControl(TControl* control) {
  controls_.push_back(control);
  if (auto* w = dynamic_cast<TWinControl*>(control)) tabOrder_.push_back(w);
}

void TWinControl::removeControl(TControl* control) {
  if (mouseCapture_ == control) mouseCapture_ = nullptr;
  std::erase(controls_, control);
  std::erase(tabOrder_, static_cast<TWinControl*>(nullptr));
  if (auto* w = dynamic_cast<TWinControl*>(control)) std::erase(tabOrder_, w);
  if (FocusHost* host = focusHostOf(*this)) {
    if (host->ActiveControl() == control) host->SetActiveControl(nullptr);
  }
}

// The position in the parent's tabOrder_ is the only record of the order, so moving one control
// renumbers its siblings.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabOrder_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  // While loading, later siblings are not there yet: the order is fixed in the parent's
  // Loaded.
  if (Loading()) {
    loadedTabOrder_ = value;
    return;
  }
  if (!Parent()) return;
  auto& list = Parent()->tabOrder_;
  // Taken out first, so the range counts the others alone. With A, B, C, giving A the value 9
  // clamps it to 2 and leaves B, C, A.
  std::erase(list, this);
  value = std::clamp(value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + value, this);
  tabOrderChanged();
}

void TWinControl::tabOrderChanged() {
  if (peer_) peer_->StateChanged();
}

std::vector<TWinControl*> TWinControl::TabList() const {
  return tabOrder_;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The sort is stable, so children with equal values stay in the order they were inserted.
  std::stable_sort(tabOrder_.begin(), tabOrder_.end(), [](TWinControl* a, TWinControl* b) {
    return a->loadedTabOrder_ < b->loadedTabOrder_;
  });
  AlignControls();
}

// The letter must be in upper case, as AccelChar returns it, and not 0, which would match a
// caption that has no accelerator.
TWinControl* TWinControl::AcceleratorTarget(char letter) {
  return AccelChar(Caption()) == letter ? this : nullptr;
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

// Inside a form the focus is the form's business: the request goes to its SetActiveControl.
// PeerFocused reports there too when the window gets the focus by itself.
void TWinControl::SetFocus() {
  FocusHost* host = focusHostOf(*this);
  // The top window itself takes the focus as a window.
  if (!host || !Parent()) {
    if (peer_) peer_->SetFocus();
    return;
  }
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  host->SetActiveControl(this);
}

// Creates windows from the top down. The parent's window comes first, then this one, then those of
// the children. peer_ is set before the loop, so a child's call back to its parent's HandleNeeded
// returns at once.
void TWinControl::HandleNeeded() {
  if (peer_) return;
  if (Parent()) Parent()->HandleNeeded();
  if (peer_) return;  // the parent made it while making its children
  peer_ = CreatePeer();
  PeerCreated();
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return peer_->Handle();
}

// The reverse of HandleNeeded: the children's windows go before the one that holds them.
void TWinControl::DestroyHandle() {
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  peer_.reset();
}

std::unique_ptr<WindowPeer> TWinControl::CreatePeer() {
  return GetBackend().CreateControlPeer(*this);
}

// Paints from back to front: background, the control's own drawing, then its graphic children in
// the order of controls_, so a later one covers an earlier one. Child windows are passed over
// here, as they have peers of their own.
void TWinControl::PaintWindow(CanvasSurface& surface) {
  auto paint = [&] {
    // A progress step repaints only the gauge's box: the rest of the page, the stretched side
    // picture above all, would be drawn only to be clipped away.
    std::optional<TRect> area = surface.PaintBounds();
    // Without paint bounds everything counts as reached. With an area of 0 to 20 from the top, a
    // graphic child at 50 gives an empty intersection and is skipped.
    auto reached = [&](const TRect& r) { return area ? Intersection(r, *area) : r; };
    TCanvas canvas;
    canvas.Attach(&surface, {0, 0});
    canvas.Font().Assign(Font());
    if (PaintsBackground()) {
      canvas.Brush().SetColor(Color());
      canvas.FillRect(reached(ClientRect()));
    }
    PaintSelf(canvas);
    canvas.Detach();
    for (TControl* c : controls_) {
      auto* g = dynamic_cast<TGraphicControl*>(c);
      if (!g || !g->Visible() || reached(g->BoundsRect()).IsEmpty()) continue;
      // The clip is the child's whole box, which keeps its drawing off its neighbours. It is
      // lifted again before the next child.
      TRect clip = g->BoundsRect();
      surface.SetClip(&clip);
      g->PaintOn(surface, {g->Left(), g->Top()});
      surface.SetClip(nullptr);
    }
  };
  DispatchHandler(paint);
}

void TWinControl::Invalidate() {
  if (peer_) peer_->Invalidate(nullptr);
}

void TWinControl::Update() {
  if (peer_) peer_->Update();
}

TWinControl* TWinControl::PaintingParent() const {
  return const_cast<TWinControl*>(this);
}

void TWinControl::AlignControls() {
  // Placing a child calls SetBounds, which asks this parent to align again. The flag cuts that
  // short; it belongs to one control, so the children still align their own contents.
  if (aligning_) return;
  aligning_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{aligning_};
  // r is the space still free, and each placed edge control takes its strip from it. In 200 by
  // 100, a top control 20 high gets the full width; a left one 50 wide then starts at 20 and is 80
  // high; the client control gets what is left, 150 by 80 at (50, 20).
  TRect r = ClientRect();
  auto place = [&](TAlign which) {
    for (TControl* c : controls_) {
      if (c->Align() != which || !c->Visible()) continue;
      switch (which) {
        case alTop:
          c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
          r.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
          r.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
          r.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
          r.Right -= c->Width();
          break;
        case alClient:
          // The edge controls may have used more than there was, so a negative size becomes 0. r
          // stays as it is, and several client controls therefore share the same rectangle.
          c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
          break;
        case alNone:
          break;
      }
    }
  };
  // Top and bottom go first and so span the full width; left and right fit between them. Within
  // one alignment the order of controls_ decides which lies outermost.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
}

void TWinControl::PeerClicked() {
  DispatchHandler([this] { Click(); });
}

void TWinControl::PeerFocused() {
  if (FocusHost* host = focusHostOf(*this); host && Parent()) host->SetActiveControl(this);
}

void TWinControl::PeerMouse(MouseAction action, TMouseButton button, TShiftStates shift, int x,
                            int y) {
  DispatchHandler([&] {
    TControl* target = mouseCapture_;
    if (!target) {
      target = controlAt(*this, {x, y});
      // A windowless child takes the mouse; a windowed one has a window of its own.
      if (target->Parent() != this || dynamic_cast<TWinControl*>(target) || !target->Enabled())
        target = this;
    }
    int lx = target == this ? x : x - target->Left();
    int ly = target == this ? y : y - target->Top();
    switch (action) {
      case MouseAction::Down:
        mouseCapture_ = target == this ? nullptr : target;
        target->MouseDown(button, shift, lx, ly);
        break;
      case MouseAction::Move:
        target->MouseMove(shift, lx, ly);
        break;
      case MouseAction::Up:
        mouseCapture_ = nullptr;
        target->MouseUp(button, shift, lx, ly);
        break;
    }
  });
}

// Takes in text that the window reports. A control that takes no text from the user has its own
// caption put back when the two differ.
void TWinControl::PeerTextChanged(const std::string& text) {
  auto apply = [&] {
    if (!TakesTextFromUser()) {
      if (peer_ && text != Caption()) peer_->CaptionChanged();
      return;
    }
    // Points to the incoming text while SetCaption runs, so CaptionChanged can tell an echo. When
    // "ab" arrives it is not sent back, but if a handler turns it into "AB", that goes to the
    // window. The pointer is cleared even when a handler throws.
    textFromPeer_ = &text;
    struct Reset {
      const std::string*& from;
      ~Reset() { from = nullptr; }
    } reset{textFromPeer_};
    SetCaption(text);
  };
  DispatchHandler(apply);
}

void TWinControl::PeerMoved(int left, int top, int width, int height) {
  SetBoundsFromPeer(left, top, width, height);
}

void TWinControl::CaptionChanged() {
  // Not back to the window a text came from; a handler that changes it again is shown, though.
  if (peer_ && !(textFromPeer_ && *textFromPeer_ == Caption())) peer_->CaptionChanged();
}

void TWinControl::EnabledChanged() {
  if (peer_) peer_->EnabledChanged();
  // Controls without a window are drawn on this one, so they are invalidated along with it.
  for (TControl* c : controls_)
    if (!dynamic_cast<TWinControl*>(c)) c->Invalidate();
}

void TWinControl::VisibleChanged() {
  if (peer_) peer_->VisibleChanged();
}

void TWinControl::FontChanged() {
  if (peer_) peer_->FontChanged();
  for (TControl* c : controls_) {
    if (!c->ParentFont()) continue;
    // Marks the change as the parent's, so the child goes on following. The child's own
    // FontChanged then carries the font further down, while a child with its own font shields
    // everything below it.
    c->inFontUpdate_ = true;
    c->font_.Assign(Font());
    c->inFontUpdate_ = false;
  }
}

void TWinControl::ColorChanged() {
  if (peer_) peer_->ColorChanged();
  for (TControl* c : controls_) {
    if (!c->ParentColor() || c->Color() == Color()) continue;
    // Set directly, as SetColor would clear ParentColor. ColorChanged then repeats this for the
    // child's children.
    c->color_ = Color();
    c->ColorChanged();
  }
}

void TWinControl::BoundsChanged() {
  if (peer_) peer_->BoundsChanged();
}

const ClassInfo& TCustomControl::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TCustomControl>("TCustomControl", &TWinControl::StaticClass()).Register();
  return info;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TControl::ChangeScale(int multiplier, int divider) {
  TRect r = ScaleEdges(BoundsRect(), multiplier, divider);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  ScaleFont(multiplier, divider);
}

// A font that follows the parent is left alone: it receives the parent's scaled font through
// FontChanged, and would otherwise be scaled twice. By 120/96 a height of -11 becomes -14.
void TControl::ScaleFont(int multiplier, int divider) {
  // Heights are negative (the character height without the leading) or positive (the cell);
  // MulDiv keeps the sign.
  if (!parentFont_) font_.SetHeight(MulDiv(font_.Height(), multiplier, divider));
}

void TWinControl::ScaleControls(int multiplier, int divider) {
  // Runs over a copy, as a change to controls_ during the loop would invalidate its iterators.
  for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(multiplier, divider);
}

// Children come first, so that when this control takes its new bounds, AlignControls lays them out
// with sizes already scaled. Its font comes last and passes to the children that follow it.
void TWinControl::ChangeScale(int multiplier, int divider) {
  ScaleControls(multiplier, divider);
  TControl::ChangeScale(multiplier, divider);
}

}  // namespace sd
