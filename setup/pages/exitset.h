/*
 * Declares a modal form whose child controls are public pointers, null at construction. The
 * sequencer writes captions and the Back button's enabled state straight through them, so they
 * must be set before the page is filled or activated.
 */
#pragma once
// Unit Exitset: the last page, filled by the sequencer before every showing.
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TExitForm : public sd::TForm {
 public:
  explicit TExitForm(sd::TComponent* AOwner);
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  sd::TImage* SetupImage = nullptr;
  sd::TPanel* DeviderPanel = nullptr;
  sd::TButton* ExitButton = nullptr;
  sd::TImage* IconImage = nullptr;
  sd::TLabel* ExitLabel = nullptr;
  sd::TLabel* MessageLabel = nullptr;
  sd::TLabel* ErrorLabel = nullptr;
  sd::TButton* BackButton = nullptr;

  void FormActivate(sd::TObject* Sender);
};

extern TExitForm* ExitForm;
