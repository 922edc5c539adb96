#pragma once
// Unit Install: the install options page and the settings of one installation.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/buttons.h"
#include "platform/ddeman.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/gauges.h"
#include "platform/stdctrls.h"
#include "setup/install/run.h"
#include "setup/install/state.h"

// The settings of one installation (TInstallState, TProgItem) live in their own unit.
using sd::InstallState;
using sd::TInstallState;
using sd::TProgItem;

class TInstallForm : public sd::TForm {
 public:
  explicit TInstallForm(sd::TComponent* AOwner);
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  sd::TEdit* DirName = nullptr;
  sd::TButton* InstallButton = nullptr;
  sd::TButton* ExitButton = nullptr;
  sd::TPanel* Panel1 = nullptr;
  sd::TGauge* Gauge1 = nullptr;
  sd::TImage* SetupImage = nullptr;
  sd::TPanel* DividerPanel = nullptr;
  sd::TDdeClientConv* DDEClient = nullptr;
  sd::TComboBox* GroupsComboBox = nullptr;
  sd::TBitBtn* DirButton = nullptr;
  sd::TPanel* Panel2 = nullptr;
  sd::TLabel* Label4 = nullptr;
  sd::TLabel* Label1 = nullptr;
  sd::TRadioButton* FullRadioButton = nullptr;
  sd::TRadioButton* MinRadioButton = nullptr;
  sd::TImage* Image2 = nullptr;
  sd::TLabel* Label2 = nullptr;
  sd::TEdit* RequiredEdit = nullptr;
  sd::TEdit* AvailableEdit = nullptr;
  sd::TLabel* Label3 = nullptr;
  sd::TLabel* Label5 = nullptr;
  sd::TButton* BackButton = nullptr;

  void InstallButtonClick(sd::TObject* Sender);
  void FormCreate(sd::TObject* Sender);
  void DirButtonClick(sd::TObject* Sender);
  void FullRadioButtonClick(sd::TObject* Sender);
  void MinRadioButtonClick(sd::TObject* Sender);
  void FormActivate(sd::TObject* Sender);

  // How the page's last installation run ended; none before the first.
  std::optional<sd::RunOutcome> LastRun() const { return lastRun_; }

 private:
  std::optional<sd::RunOutcome> lastRun_;
  // What each install type needs on this medium (install/required_space.h).
  std::int32_t fullKb_ = sd::kFullRequiredKb;
  std::int32_t minimumKb_ = sd::kMinRequiredKb;
  // The levels the directory dialog made on this page, for the run that goes into one of them.
  std::vector<std::string> dialogMade_;
};

extern TInstallForm* InstallForm;

// The settings given on the command line, on the page as if the user had made them.
void PresetInstallPage(const sd::InstallChoices& options);
