/*
 * Declares a page form with its controls and one global pointer to it; the virtual ClassType gives
 * the same class info as StaticClass.
 */
#pragma once
// Unit Welcome: the first page.
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TWelcomeForm : public sd::TForm {
 public:
  explicit TWelcomeForm(sd::TComponent* AOwner);
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  // These null initialisers run after TForm's constructor, so the controls can only be filled in
  // once construction has got past it.
  sd::TImage* SetupImage = nullptr;
  sd::TImage* IconImage = nullptr;
  sd::TLabel* Label1 = nullptr;
  sd::TLabel* Label2 = nullptr;
  sd::TLabel* Label3 = nullptr;
  sd::TLabel* Label4 = nullptr;
  sd::TLabel* Label5 = nullptr;
  sd::TPanel* DeviderPanel = nullptr;
  sd::TButton* NextButton = nullptr;
  sd::TButton* CancelButton = nullptr;
  sd::TButton* BackButton = nullptr;
  sd::TLabel* Label6 = nullptr;

  void FormActivate(sd::TObject* Sender);
};

extern TWelcomeForm* WelcomeForm;
