#pragma once
// Unit Exitset: the last page, filled by the sequencer before every showing, and its wording.
#include <string>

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

// Fills the exit page for a completed installation into the group, or for an incomplete one.
void FillExitPageComplete(const std::string& group);
void FillExitPageIncomplete();
