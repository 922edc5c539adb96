#pragma once
// Controls: bounds, caption, font, colour, enabled and visible state, parents and children,
// focus and tab order, alignment, and the painting of windowless controls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes.h"
#include "platform/graphics.h"
#include "platform/properties.h"

namespace sd {

class TPopupMenu;
class TWinControl;
class WindowPeer;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const EnumInfo& AlignEnum();

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
const EnumInfo& AlignmentEnum();

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
// "crHourGlass" and friends, as a form resource or a test names them.
std::string CursorToIdent(TCursor cursor);
TCursor IdentToCursor(const std::string& ident);  // throws EPropertyError when unknown

// Virtual-key codes the keyboard handling of dialogs understands, with the system's values.
enum : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28
};
enum TShiftState { ssShift, ssAlt, ssCtrl };
using TShiftStates = TSet<TShiftState>;

// The mouse on a control, in the control's client coordinates.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftStates Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftStates Shift, int X, int Y)>;

// Dragging one control onto another with the left button: dmAutomatic starts a drag at the
// press; the control under the mouse is asked whether it accepts the source (OnDragOver, as
// the drag enters, moves over and leaves it), takes it at the release (OnDragDrop), and the
// source is told where it ended (OnEndDrag, with nullptr when nothing took it).
enum TDragMode { dmManual, dmAutomatic };
const EnumInfo& DragModeEnum();
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The window at the top of a tree of controls, which keeps which of them has the focus (a
// form). A control reaches it through its parents and needs to know nothing else of it.
class FocusHost {
 public:
  virtual TWinControl* ActiveControl() const = 0;
  // Throws EInvalidOperation for a control outside the window's tree.
  virtual void SetActiveControl(TWinControl* control) = 0;

 protected:
  ~FocusHost() = default;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The control at the top of its parents (its form, when it is on one); itself without a parent.
  TControl* TopParent() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  virtual void SetClientWidth(int value) { SetWidth(value); }
  virtual void SetClientHeight(int value) { SetHeight(value); }
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  const std::string& Text() const { return caption_; }
  void SetText(const std::string& value) { SetCaption(value); }

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents.
  bool Showing() const;

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value) { cursor_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value) { showHint_ = value; }
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value) { parentShowHint_ = value; }
  // The cursor while a drag of this control is over a control that accepts it.
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }
  // Shown when the right button is released over the control; nullptr for none.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* value) { popupMenu_ = value; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

  // The mouse on the control, in its client coordinates, as its windowed parent routes it
  // (TWinControl::PeerMouse): the events, a drag's steps, and the popup menu.
  virtual void MouseDown(TMouseButton button, TShiftStates shift, int x, int y);
  virtual void MouseMove(TShiftStates shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftStates shift, int x, int y);
  // Starts dragging the control; the left button's release ends the drag.
  void BeginDrag();
  bool Dragging() const;
  // A point of the control's client area on the screen.
  virtual TPoint ClientToScreen(TPoint point) const;

  // Runs OnClick; buttons first set their form's ModalResult.
  virtual void Click();

  // The control that an accelerator letter (upper case) reaches through this one, for the
  // keys of a dialog: a windowed control whose caption has "&" before the letter; a label
  // passes it on to its FocusControl. nullptr for none.
  virtual TWinControl* AcceleratorTarget(char letter);

  // Asks for a repaint later; Update paints what is invalid now; Repaint does both.
  virtual void Invalidate();
  virtual void Update();
  void Repaint();
  void Refresh() { Repaint(); }

  // The windowed control that paints this one: itself for windowed controls.
  virtual TWinControl* PaintingParent() const;

  // Scales what the control measures in pixels by multiplier / divider (the screen's pixels per
  // inch over those its form was designed at): its edges, its own font and what its class adds.
  virtual void ChangeScale(int multiplier, int divider);

  // Lays out the aligned children again once the bounds changed; only windowed controls have
  // children.
  virtual void AlignControls() {}

  // Published properties of TControl that descendants choose to publish.
  static PropInfo PublishedProperty(const std::string& name);

 protected:
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void BoundsChanged();
  // Tells the parent that its alignment of children may have to run again.
  void RequestAlign();
  // For classes that start hidden (forms): no notification.
  void SetVisibleQuietly(bool value) { visible_ = value; }
  // The peer moved or resized the window itself (the user, the window manager).
  void SetBoundsFromPeer(int left, int top, int width, int height);
  // A font of the control's own is scaled; one taken from the parent comes scaled from there.
  void ScaleFont(int multiplier, int divider);

  friend class TWinControl;

 private:
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor dragCursor_ = crDrag;
  TDragMode dragMode_ = dmManual;
  TPopupMenu* popupMenu_ = nullptr;
  bool inFontUpdate_ = false;
};

// A control without a window of its own; it paints on its parent through Canvas.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  // Valid while Paint runs: the parent's surface with the origin at this control's corner.
  TCanvas& Canvas() { return canvas_; }
  virtual void Paint() {}

  // Called by the parent's painting: attaches Canvas, clips to the control, calls Paint.
  void PaintOn(CanvasSurface& surface, TPoint origin);

 private:
  TCanvas canvas_;
};

// A control with a window of its own (a peer). It keeps every piece of its state itself; the
// peer is made late, parent first, when the form is first shown, and reads that state then.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }

  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }

  // Focus: moves the form's active control here (and the peer's focus when it exists).
  virtual void SetFocus();
  bool CanFocus() const;

  // What the keys of a dialog do with the control (TCustomForm::DialogKey); the base: none of
  // the clicks. Button controls: Space clicks the focused one, and its accelerator clicks it
  // besides focusing it.
  virtual bool ClickedByKeys() const { return false; }
  // Push buttons: Enter clicks the focused one in place of the form's default.
  virtual bool ClickedByEnter() const { return false; }
  // The form's Enter and Esc targets (a button's Default and Cancel).
  virtual bool IsDefault() const { return false; }
  virtual bool IsCancel() const { return false; }
  // Where an arrow key moves the focus from this control, which it then clicks: the next (or
  // previous) button of its group. nullptr when the control keeps the arrows for itself (an
  // edit's caret, a list) or has no group.
  virtual TWinControl* ArrowTarget(bool forward) {
    (void)forward;
    return nullptr;
  }
  TWinControl* AcceleratorTarget(char letter) override;

  // The peer: made on demand by HandleNeeded, with the parents' peers made first.
  bool HandleAllocated() const { return peer_ != nullptr; }
  void HandleNeeded();
  // The window's handle; makes the window when it does not exist yet.
  HWND Handle();
  WindowPeer* Peer() const { return peer_.get(); }
  void DestroyHandle();

  // Painting of the window's client area: background, own painting, then the windowless
  // children in creation order. Backends call it from their paint handling.
  void PaintWindow(CanvasSurface& surface);
  // The window's own painting after the background (a panel's bevel and caption).
  virtual void PaintSelf(TCanvas& canvas) { (void)canvas; }
  // Fills the background with Color; forms and panels do, buttons and edits leave it to the
  // system.
  virtual bool PaintsBackground() const { return false; }

  void Invalidate() override;
  void Update() override;
  TWinControl* PaintingParent() const override;

  // Keeps alClient children at the size of the client area.
  void AlignControls() override;

  void ChangeScale(int multiplier, int divider) override;

  void Loaded() override;

  // Windowed children in tab order.
  std::vector<TWinControl*> TabList() const;

  // Entry points for peers, each inside the application's exception boundary.
  void PeerClicked();
  void PeerFocused();
  // The window's text changed by anything but the control itself: typed, picked from a list,
  // or set by another program. It becomes the control's text, and is not sent back to the
  // window; a control that does not take text from the user gives the window its own back.
  void PeerTextChanged(const std::string& text);
  // Whether the user can change the control's text: false for a display-only edit.
  virtual bool TakesTextFromUser() const { return true; }
  void PeerMoved(int left, int top, int width, int height);
  // The mouse in the window's client area: it goes to the windowless child under it (the
  // last painted, on top), or to the window itself; from a press to the release of that
  // button, to the control it went down on.
  enum class MouseAction { Down, Move, Up };
  void PeerMouse(MouseAction action, TMouseButton button, TShiftStates shift, int x, int y);

 protected:
  // Makes this control's peer through the backend. The default makes a plain windowed
  // control peer.
  virtual std::unique_ptr<WindowPeer> CreatePeer();
  // After the peer exists and before the children's peers are made.
  virtual void PeerCreated() {}
  // The children first, so that the font this control then passes on meets their scaled
  // bounds (a label that sizes itself measures its text in its new width).
  void ScaleControls(int multiplier, int divider);
  void CaptionChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  void BoundsChanged() override;

 private:
  friend class TControl;
  void insertControl(TControl* control);
  void removeControl(TControl* control);
  void tabOrderChanged();

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabOrder_;
  bool tabStop_ = false;
  int loadedTabOrder_ = 1 << 30;  // as read from a form resource; unset sorts last
  std::unique_ptr<WindowPeer> peer_;
  bool aligning_ = false;
  // While a text from the window is being applied: that text, which the window already shows.
  const std::string* textFromPeer_ = nullptr;
  // The child that holds the mouse from a press to its release.
  TControl* mouseCapture_ = nullptr;
};

// The first control of `order` after `current` (before it, backwards) that `takes`, wrapping
// around to `current` itself; from the start (the end) when `current` is not in it; nullptr when
// none takes it. The dialog keys' walk: Tab over the form's tab order, an arrow over a group.
TWinControl* NextInOrder(const std::vector<TWinControl*>& order, const TWinControl* current,
                         bool forward, const std::function<bool(TWinControl*)>& takes);

// The caption without its "&" markers ("&&" stays one "&").
std::string StripAccelChars(const std::string& caption);
// The accelerator letter of a caption, upper case, or 0.
char AccelChar(const std::string& caption);

// A windowed control that paints itself on a canvas (panels).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
  bool PaintsBackground() const override { return true; }
};

}  // namespace sd
