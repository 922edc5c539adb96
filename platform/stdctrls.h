#pragma once
// Labels, buttons, radio buttons, edits and combo boxes.
#include <string>

#include "platform/controls.h"
#include "platform/forms.h"

namespace sd {

enum TTextLayout { tlTop, tlCenter, tlBottom };
const EnumInfo& TextLayoutEnum();

// A windowless label; its caption is painted on the parent.
class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value) { focusControl_ = value; }

  void Paint() override;
  void Loaded() override;
  TWinControl* AcceleratorTarget(char letter) override;
  // With AutoSize, the label fits its scaled box to its text again.
  void ChangeScale(int multiplier, int divider) override;

  // Properties a descendant may publish (TRotateLabel publishes a different set than TLabel).
  static PropInfo PublishedProperty(const std::string& name);

 protected:
  void CaptionChanged() override;
  void FontChanged() override;
  // With AutoSize: fits the height (wrapped) or the width and height (one line) to the text.
  void AdjustBounds();

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  TTextLayout layout_ = tlTop;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
 public:
  explicit TLabel(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
};

// Buttons, check boxes and radio buttons.
class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
  bool ClickedByKeys() const override { return true; }
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  bool IsDefault() const override { return default_; }
  bool IsCancel() const override { return cancel_; }
  bool ClickedByEnter() const override { return true; }

  // Sets the form's ModalResult (when the button has one), then runs OnClick.
  void Click() override;

 private:
  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  bool Checked() const { return checked_; }
  // Checking one unchecks the radio buttons beside it (its group: those of its parent);
  // becoming checked runs OnClick. The checked button is its group's tab stop, the others are
  // not, so Tab enters the group at the choice made.
  void SetChecked(bool value);
  // The next (or previous) usable button of the group in tab order, wrapping around.
  TWinControl* ArrowTarget(bool forward) override;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value) { alignment_ = value; }
  // A click checks the button.
  void Click() override;

 private:
  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool value) { oemConvert_ = value; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) { autoSize_ = value; }

  // Not when read-only or disabled (a field only the program fills).
  bool TakesTextFromUser() const override;

  TNotifyEvent OnChange;

 protected:
  void CaptionChanged() override;

 private:
  bool readOnly_ = false;
  int maxLength_ = 0;
  bool oemConvert_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  bool autoSelect_ = true;
  bool autoSize_ = true;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
const EnumInfo& ComboBoxStyleEnum();

class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value);
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value) { itemHeight_ = value; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value) { sorted_ = value; }
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value) { dropDownCount_ = value; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = value; }

  // The list's item height scales with the rest.
  void ChangeScale(int multiplier, int divider) override;
  // Not when disabled.
  bool TakesTextFromUser() const override;

  TNotifyEvent OnChange;

 protected:
  void CaptionChanged() override;

 private:
  TComboBoxStyle style_ = csDropDown;
  TStrings items_;
  int itemHeight_ = 16;
  bool sorted_ = false;
  int dropDownCount_ = 8;
  int maxLength_ = 0;
};

class TComboBox : public TCustomComboBox {
 public:
  explicit TComboBox(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace sd
