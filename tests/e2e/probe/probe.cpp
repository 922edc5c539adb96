// A small program on the platform with the Win32 backend, for the end-to-end tests of the
// backend itself: a main form and a modal page built in code, with windowless labels, buttons
// with accelerators, a disabled button and a cancel button. The page comes up on the main form's
// first activation; when it closes, the main form closes too and the exit code tells the page's
// result: 10 + ModalResult. A second start while one runs shows a message box and ends with 0.
// The "&Glyph" button's handler throws.
#include "platform/backend.h"
#include "platform/buttons.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "platform/win32/winmain.h"
#include "platform/winapi.h"

namespace {

using namespace sd;

TLabel* addLabel(TWinControl* parent, const std::string& caption, int left, int top, int width) {
  auto* label = new TLabel(parent);
  label->SetParent(parent);
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, 16);
  label->SetCaption(caption);
  return label;
}

TButton* addButton(TWinControl* parent, const std::string& caption, int left, TModalResult result) {
  auto* button = new TButton(parent);
  button->SetParent(parent);
  button->SetBounds(left, 120, 89, 25);
  button->SetCaption(caption);
  button->SetModalResult(result);
  return button;
}

class TProbePage : public TForm {
 public:
  explicit TProbePage(TComponent* owner) : TForm(owner) {
    SetCaption("Probe Page");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(160);
    addLabel(this, "A windowless label", 12, 12, 300);
    addLabel(this, "Press &Next to go on.", 12, 36, 300);
    auto* panel = new TPanel(this);
    panel->SetParent(this);
    panel->SetBounds(12, 60, 376, 40);
    addLabel(panel, "Inside the panel", 8, 12, 200);
    back_ = addButton(this, "< &Back", 100, mrIgnore);
    back_->SetEnabled(false);
    next_ = addButton(this, "&Next >", 200, mrOk);
    auto* cancel = addButton(this, "Cancel", 300, mrCancel);
    cancel->SetCancel(true);
    auto* bitBtn = new TBitBtn(this);
    bitBtn->SetParent(this);
    bitBtn->SetBounds(12, 120, 80, 25);
    bitBtn->SetCaption("&Glyph");
    // A handler that fails: the application's handler reports it and the page goes on.
    bitBtn->OnClick = [](TObject*) { throw Exception("The probe's handler failed"); };
    OnActivate = [this](TObject*) {
      SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      next_->SetFocus();
    };
  }

 private:
  TButton* back_;
  TButton* next_;
};

TProbePage* ProbePage = nullptr;
int exitCode = 0;

class TProbeMain : public TForm {
 public:
  explicit TProbeMain(TComponent* owner) : TForm(owner) {
    SetCaption("Probe");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu});
    SetWindowState(wsMaximized);
    SetColor(clBlack);
    auto* label = addLabel(this, "Probe backdrop", 4, 66, 143);
    label->SetTransparent(true);
    label->Font().SetColor(clWhite);
    OnActivate = [this](TObject*) {
      SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      Application->ProcessMessages();
      if (started_) return;
      started_ = true;
      exitCode = 10 + ProbePage->ShowModal();
      Close();
    };
  }

 private:
  bool started_ = false;
};

TProbeMain* ProbeMain = nullptr;

}  // namespace

int sd::ProgramMain() {
  PlatformSession session;
  if (!GetBackend().System().AcquireSingleInstance("StardriftProbe")) {
    Application->MessageBox("Probe is already running", "Probe", 0);
    return 0;
  }
  Application->SetTitle("Probe");
  Application->CreateForm(ProbeMain);
  Application->CreateForm(ProbePage);
  Application->Run();
  return exitCode;
}
