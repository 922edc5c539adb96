#include "platform/backend.h"

#include <algorithm>
#include <string>

#include "platform/forms.h"

namespace sd {

namespace {
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

Backend& GetBackend() {
  auto& b = current();
  if (!b) b = CreateBackend();
  return *b;
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
  auto old = std::move(current());
  current() = std::move(backend);
  return old;
}

// The classic 3-D scheme.
TColor Backend::SysColor(int index) {
  switch (index) {
    case 5:  // window
      return clWhite;
    case 8:   // window text
    case 9:   // caption text
    case 18:  // button text
      return clBlack;
    case 1:  // desktop
      return clTeal;
    case 2:   // active caption
    case 13:  // highlight
      return clNavy;
    case 14:  // highlight text
    case 20:  // button highlight
      return clWhite;
    case 16:  // button shadow
    case 17:  // grey text
      return clGray;
    case 15:  // button face
    default:
      return clSilver;
  }
}

TRect Backend::FrameInsets(const TCustomForm& form) {
  switch (form.BorderStyle()) {
    case bsNone:
      return {0, 0, 0, 0};
    case bsSingle:
    case bsDialog:
      return {3, 22, 3, 3};
    case bsToolWindow:
      return {3, 18, 3, 3};
    case bsSizeable:
    case bsSizeToolWin:
    default:
      return {4, 23, 4, 4};
  }
}

// A fixed-pitch estimate: wide enough for ordinary text at the font's height.
TSize Backend::MeasureText(const TFont& font, const std::string& text, int maxWidth, bool wrap) {
  int h = font.Height() < 0 ? -font.Height() : font.Height();
  int charWidth = std::max(1, (h * 5 + 5) / 10 + (font.Style().Contains(fsBold) ? 1 : 0));
  int lineHeight = h + (h + 3) / 4;
  if (!wrap || maxWidth <= 0) return {static_cast<int>(text.size()) * charWidth, lineHeight};
  int perLine = std::max(1, maxWidth / charWidth);
  int lines = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = std::min(text.size(), pos + perLine);
    if (end < text.size()) {
      std::size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > pos) end = space + 1;
    }
    pos = end;
    ++lines;
  }
  return {maxWidth, std::max(1, lines) * lineHeight};
}

int Backend::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) {
  (void)helpContext;
  unsigned flags = MB_OK;
  if (buttons.Contains(mbYes) && buttons.Contains(mbNo))
    flags = MB_YESNO;
  else if (buttons.Contains(mbOK) && buttons.Contains(mbCancel))
    flags = MB_OKCANCEL;
  switch (type) {
    case mtWarning:
      flags |= MB_ICONWARNING;
      break;
    case mtError:
      flags |= MB_ICONERROR;
      break;
    case mtInformation:
      flags |= MB_ICONINFORMATION;
      break;
    case mtConfirmation:
      flags |= MB_ICONQUESTION;
      break;
    case mtCustom:
      break;
  }
  static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  std::string caption = type == mtCustom && Application ? Application->Title() : captions[type];
  return MessageBox(Application ? Application->Handle() : 0, text, caption, flags);
}

bool Backend::SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                              const TDirectoryTexts& texts) {
  (void)dir, (void)options, (void)helpContext, (void)texts;
  return false;
}

}  // namespace sd
