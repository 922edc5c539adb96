#pragma once
// Unit Main: the backdrop window and the page sequencer.
#include <cstdint>
#include <string>

#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "setup/controls/tcolrfad.h"
#include "setup/controls/trotate.h"

class TSetupForm : public sd::TForm {
 public:
  explicit TSetupForm(sd::TComponent* AOwner);
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  // Published fields.
  TColorFade* ColorFade1 = nullptr;
  TRotateLabel* TitleLabel = nullptr;
  sd::TLabel* LuminaryLabel = nullptr;

  // Published methods.
  void FormCreate(sd::TObject* Sender);
  void FormActivate(sd::TObject* Sender);
  // Interval is a fraction of a day.
  void WaitTime(double Interval);
  // Shows the pages in turn, each page's result choosing the next, until one ends the run.
  void RunPages();
  // Why a page could not be shown (its window could not be made), empty when every one was.
  const std::string& PageNotShown() const { return pageNotShown_; }

 private:
  // The wait, the modal showing and the backdrop back on top, common to the three pages.
  sd::TModalResult showStep(sd::TForm& page);
  enum class Page { Welcome, Install, Exit };
  sd::TModalResult showPage(Page page);
  // The backdrop is activated again after every page; the pages start on the first activation
  // only. A new run makes a new form, so this starts false each run.
  bool pagesStarted_ = false;
  std::string pageNotShown_;
};

extern TSetupForm* SetupForm;

// The pause before every page: 5e-6 of a day, 0.432 seconds.
constexpr double kPagePause = 5e-6;
