#include "platform/stdctrls.h"

#include "platform/backend.h"
#include "platform/winapi.h"

namespace sd {

// The position of a name is its value, so tlCenter reads as 1 and the order must match the
// enumeration. Table entries keep a pointer to this object, which is why it is static.
const EnumInfo& TextLayoutEnum() {
  static const EnumInfo e{"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
  return e;
}

const EnumInfo& ComboBoxStyleEnum() {
  static const EnumInfo e{
      "TComboBoxStyle",
      {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}};
  return e;
}

// Hands out a copy of one property's description, so a descendant can publish it and adjust its
// default without changing the catalogue. Names not found here are looked up in TControl.
PropInfo TCustomLabel::PublishedProperty(const std::string& name) {
  // Ends in Build, not Register: this table only lends its entries and must not take the class's
  // name in the registry.
  static const ClassInfo catalogue =
      ClassBuilder<TCustomLabel>("TCustomLabel", nullptr)
          .Enumeration<TAlignment>("Alignment", &TCustomLabel::Alignment,
                                   &TCustomLabel::SetAlignment, AlignmentEnum(), taLeftJustify)
          .Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true)
          .Reference<TWinControl>("FocusControl", &TCustomLabel::FocusControl,
                                  &TCustomLabel::SetFocusControl)
          .Enumeration<TTextLayout>("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout,
                                    TextLayoutEnum(), tlTop)
          .Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar,
                   true)
          .Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false)
          .Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false)
          .Build();
  if (const PropInfo* p = catalogue.FindProperty(name)) return *p;
  return TControl::PublishedProperty(name);
}

// The registered table has no properties and no create function, so it serves as a link in the
// parent chain and the reader cannot make a bare TCustomLabel.
const ClassInfo& TCustomLabel::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TCustomLabel>("TCustomLabel", &TGraphicControl::StaticClass()).Register();
  return info;
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  // The size does not depend on the alignment, so a repaint is enough.
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  // Turning it off leaves the present size, since AdjustBounds then returns at once.
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustBounds();
  // The text can break differently inside unchanged bounds, so the repaint is asked for
  // separately.
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (value == layout_) return;
  layout_ = value;
  Invalidate();
}

void TCustomLabel::Loaded() {
  // The inherited call comes first because AdjustBounds does nothing while Loading() holds. By now
  // text, font and width are all read, and one measurement covers them.
  TGraphicControl::Loaded();
  AdjustBounds();
}

// With ShowAccelChar off an ampersand is plain text, so the label answers to no letter. The letter
// must be in the same case as AccelChar returns it.
TWinControl* TCustomLabel::AcceleratorTarget(char letter) {
  return showAccelChar_ && focusControl_ && AccelChar(Caption()) == letter ? focusControl_
                                                                           : nullptr;
}

void TCustomLabel::CaptionChanged() {
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::AdjustBounds() {
  // During loading the caption, font and wrapping may be only partly read, and a size taken from
  // them would overwrite the one in the form resource.
  if (!autoSize_ || Loading()) return;
  // Accelerator marks are not drawn as characters, so they must not count towards the width.
  std::string text = showAccelChar_ ? StripAccelChars(Caption()) : Caption();
  TSize size = GetBackend().MeasureText(Font(), text, Width(), wordWrap_);
  int left = Left();
  // A wrapped label keeps its width, which is the limit the text breaks at, and changes only its
  // height.
  int width = wordWrap_ ? Width() : size.cx;
  // Keeps the right edge in place: at Left 100 and Width 65, a text 40 wide moves Left to 125, and
  // the edge stays at 165.
  if (!wordWrap_ && alignment_ == taRightJustify) left = Left() + Width() - width;
  SetBounds(left, Top(), width, size.cy);
}

void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  TRect box = ClientRect();
  if (!transparent_) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(box);
  }
  // With a clear brush the text leaves the pixels between its strokes alone, which a transparent
  // label needs and the second pass of disabled text relies on.
  canvas.Brush().SetStyle(bsClear);
  unsigned flags = DT_EXPANDTABS;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  // Ampersands are then drawn as they stand, matching AdjustBounds, which measures the unstripped
  // caption in this case.
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  if (Enabled()) {
    canvas.TextRect(box, Caption(), flags);
    return;
  }
  // Disabled text is engraved: a light copy one pixel down and right, the grey text on it.
  TColor color = canvas.Font().Color();
  canvas.Font().SetColor(clBtnHighlight);
  canvas.TextRect(Rect(box.Left + 1, box.Top + 1, box.Right + 1, box.Bottom + 1), Caption(), flags);
  canvas.Font().SetColor(clBtnShadow);
  canvas.TextRect(box, Caption(), flags);
  // Puts the label's own colour back, or the canvas font would stay grey once the label is enabled
  // again.
  canvas.Font().SetColor(color);
}

const ClassInfo& TLabel::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TLabel> b("TLabel", &TCustomLabel::StaticClass());
    b.Creatable();
    // The order here is the order in which the writer stores the properties. The lookup goes
    // through TCustomLabel, which passes names such as Caption on to TControl.
    for (const char* name :
         {"Align", "Alignment", "AutoSize", "Caption", "Color", "Enabled", "FocusControl", "Font",
          "Layout", "ParentColor", "ParentFont", "ParentShowHint", "ShowAccelChar", "ShowHint",
          "Transparent", "Visible", "WordWrap", "OnClick", "OnDblClick"})
      b.Publish(TCustomLabel::PublishedProperty(name));
    return b.Register();
  }();
  return info;
}

TLabel::TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

const ClassInfo& TButtonControl::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TButtonControl>("TButtonControl", &TWinControl::StaticClass()).Register();
  return info;
}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

// Looks names up in TControl alone. The callers use it in short runs between their own properties
// so that the table keeps its stored order.
static void publishAll(auto& builder, std::initializer_list<const char*> names) {
  for (const char* name : names) builder.Publish(TControl::PublishedProperty(name));
}

const ClassInfo& TButton::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TButton> b("TButton", &TButtonControl::StaticClass());
    b.Creatable();
    b.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
    publishAll(b, {"Caption"});
    b.Boolean("Default", &TButton::Default, &TButton::SetDefault, false);
    publishAll(b, {"Enabled", "Font"});
    b.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
    publishAll(b, {"ParentFont", "ParentShowHint", "ShowHint"});
    b.Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    publishAll(b, {"Visible", "OnClick"});
    return b.Register();
  }();
  return info;
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  // The default declared in the table sets nothing on a new button; this call does, and the two
  // must agree.
  SetTabStop(true);
}

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  // Without a peer the new value simply stays in the member.
  if (Peer()) Peer()->StateChanged();
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    // The form's result is set before the inherited click, so code run by that click sees it and
    // can still replace it. A button outside a form skips this.
    if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(modalResult_);
  }
  TButtonControl::Click();
}

const ClassInfo& TRadioButton::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TRadioButton> b("TRadioButton", &TButtonControl::StaticClass());
    b.Creatable();
    b.Enumeration<TAlignment>("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment,
                              AlignmentEnum(), taRightJustify);
    publishAll(b, {"Caption"});
    b.Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false);
    publishAll(b, {"Color", "Enabled", "Font", "ParentColor", "ParentFont", "ParentShowHint",
                   "ShowHint", "Visible", "OnClick", "OnDblClick"});
    return b.Register();
  }();
  return info;
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  SetTabStop(value);
  if (Peer()) Peer()->StateChanged();
  if (!value) return;
  if (Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      if (other && other != this) other->SetChecked(false);
    }
  }
  if (!Loading()) TButtonControl::Click();
}

// Clicking a button that is already checked does nothing, so no second click event follows.
void TRadioButton::Click() {
  if (!checked_) SetChecked(true);
}

TWinControl* TRadioButton::ArrowTarget(bool forward) {
  if (!Parent()) return nullptr;
  return NextInOrder(Parent()->TabList(), this, forward, [this](TWinControl* w) {
    return w == this || (dynamic_cast<TRadioButton*>(w) && w->CanFocus());
  });
}

const ClassInfo& TCustomEdit::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TCustomEdit>("TCustomEdit", &TWinControl::StaticClass()).Register();
  return info;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 25);
  SetTabStop(true);
  // The edit has its own background instead of its parent's. TEdit declares the same two values as
  // defaults, so an untouched edit stores neither.
  SetParentColor(false);
  SetColor(clWindow);
}

void TCustomEdit::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  if (Peer()) Peer()->StateChanged();
}

void TCustomEdit::SetMaxLength(int value) {
  if (value == maxLength_) return;
  maxLength_ = value;
  if (Peer()) Peer()->StateChanged();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  if (Peer()) Peer()->StateChanged();
}

namespace {
// A control in a disabled panel counts as disabled although its own flag is still true. The walk
// ends at the control without a parent.
bool enabledWithParents(const TControl* c) {
  for (; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}
}  // namespace

bool TCustomEdit::TakesTextFromUser() const {
  return !readOnly_ && enabledWithParents(this);
}

void TCustomEdit::CaptionChanged() {
  TWinControl::CaptionChanged();
  // Changes made by code raise the event as well; text read from the form resource does not.
  if (OnChange && !Loading()) OnChange(this);
}

const ClassInfo& TEdit::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TEdit> b("TEdit", &TCustomEdit::StaticClass());
    b.Creatable();
    b.Boolean("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true);
    b.Boolean("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize, true);
    b.Enumeration<TBorderStyle>("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle,
                                BorderStyleEnum(), bsSingle);
    publishAll(b, {"Color"});
    // The entry is a copy of TControl's, so the change affects TEdit alone. It must directly
    // follow the Color line, because back() is the entry added last. With no stored rule, the
    // colour is stored whenever it differs from clWindow.
    if constexpr (kFormWriting) {
      b.Props().back().defaultValue = ColorToValue(clWindow);
      b.Props().back().stored = {};
    }
    publishAll(b, {"Enabled", "Font"});
    b.Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0);
    b.Boolean("OEMConvert", &TEdit::OEMConvert, &TEdit::SetOEMConvert, false);
    // Described here, not taken from TControl, to declare false as the default, in step with the
    // constructor.
    b.Boolean("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor, false);
    publishAll(b, {"ParentFont", "ParentShowHint"});
    b.Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false);
    publishAll(b, {"ShowHint"});
    b.Boolean("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true);
    publishAll(b, {"Text", "Visible"});
    b.Event("OnChange", &TEdit::OnChange);
    publishAll(b, {"OnClick", "OnDblClick"});
    return b.Register();
  }();
  return info;
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

const ClassInfo& TCustomComboBox::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TCustomComboBox>("TCustomComboBox", &TWinControl::StaticClass()).Register();
  return info;
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 145, 24);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  items_.OnChange = [this] {
    if (Peer()) Peer()->StateChanged();
  };
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (value == style_) return;
  style_ = value;
  if (Peer()) Peer()->StateChanged();
}

bool TCustomComboBox::TakesTextFromUser() const {
  return enabledWithParents(this);
}

void TCustomComboBox::CaptionChanged() {
  TWinControl::CaptionChanged();
  if (OnChange && !Loading()) OnChange(this);
}

const ClassInfo& TComboBox::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TComboBox> b("TComboBox", &TCustomComboBox::StaticClass());
    b.Creatable();
    b.Enumeration<TComboBoxStyle>("Style", &TComboBox::Style, &TComboBox::SetStyle,
                                  ComboBoxStyleEnum(), csDropDown);
    publishAll(b, {"Color"});
    // As for TEdit, this adjusts the copied Color entry just added and must stay right behind it.
    if constexpr (kFormWriting) {
      b.Props().back().defaultValue = ColorToValue(clWindow);
      b.Props().back().stored = {};
    }
    b.Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8);
    publishAll(b, {"Enabled", "Font"});
    // Without a declared default the height is always stored, whatever its value.
    b.Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight);
    // Takes no setter: the reader assigns its strings to the list this returns.
    b.Strings("Items", [](TComboBox& c) -> TStrings& { return c.Items(); });
    b.Integer("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, 0);
    b.Boolean("ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor, false);
    publishAll(b, {"ParentFont", "ParentShowHint", "ShowHint"});
    b.Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false);
    b.Boolean("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true);
    publishAll(b, {"Text", "Visible"});
    b.Event("OnChange", &TComboBox::OnChange);
    publishAll(b, {"OnClick", "OnDblClick"});
    return b.Register();
  }();
  return info;
}

TComboBox::TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

void TCustomLabel::ChangeScale(int multiplier, int divider) {
  TGraphicControl::ChangeScale(multiplier, divider);
  // Text rarely grows by exactly the ratio, so an auto-sized label is measured again after the
  // inherited scaling.
  AdjustBounds();
}

void TCustomComboBox::ChangeScale(int multiplier, int divider) {
  TWinControl::ChangeScale(multiplier, divider);
  // Scaled here because the height of an item belongs to this class: 16 at 120/96 becomes 20.
  itemHeight_ = MulDiv(itemHeight_, multiplier, divider);
  if (Peer()) Peer()->StateChanged();
}

}  // namespace sd
