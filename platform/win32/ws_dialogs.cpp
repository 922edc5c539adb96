// The directory dialog: a small dialog of our own with an edit field, so that a directory that
// does not exist yet can be typed, and a Browse button that opens the shell's folder browser.
// What the options do with the answer is the core's (ChooseDirectory).
#include "platform/win32/system_headers.h"

#include <vector>

#include "platform/dirdialog.h"
#include "platform/win32/com_apartment.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_backend.h"

namespace sd::win32 {

namespace {

constexpr WORD kEditId = 100;
constexpr WORD kBrowseId = 101;
// The predefined class ordinals that a dialog template accepts in place of a class name.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// An in-memory dialog template: DLGTEMPLATE, then its items, each DWORD-aligned.
class DialogTemplate {
 public:
  // The order of the appends is the layout Windows parses: header, menu, class, caption, then the
  // font, which is read only because DS_SETFONT is set. `items` must equal the number of Item
  // calls that follow.
  DialogTemplate(const wchar_t* caption, short cx, short cy, WORD items) {
    DLGTEMPLATE t{};
    t.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cdit = items;
    t.cx = cx;
    t.cy = cy;
    append(&t, sizeof t);
    word(0);  // no menu
    word(0);  // the standard dialog class
    text(caption);
    word(8);  // point size
    text(L"MS Shell Dlg");
  }
  void Item(WORD id, WORD cls, DWORD style, short x, short y, short cx, short cy,
            const wchar_t* caption) {
    // Each item must start on a DWORD boundary. With the texts used below, the header part takes
    // 84 bytes and the first item 58, which ends at 142, so two zero bytes are added and the
    // second item starts at 144.
    align();
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    append(&item, sizeof item);
    // 0xFFFF announces that the next word is a class ordinal and not the first character of a
    // class name.
    word(0xFFFF);
    word(cls);
    text(caption);
    word(0);  // no creation data
  }
  // The pointer goes stale with the next Item call, which may move the buffer.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  void append(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  void word(WORD w) { append(&w, sizeof w); }
  void text(const wchar_t* s) { append(s, (wcslen(s) + 1) * sizeof(wchar_t)); }
  void align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  std::vector<unsigned char> bytes_;
};

struct DialogState {
  std::wstring dir;
};

int CALLBACK browseCallback(::HWND wnd, UINT msg, LPARAM, LPARAM data) {
  // The start directory can be selected only once the browser window exists, which this message
  // reports. TRUE says that `data` is a path string and not an item ID list.
  if (msg == BFFM_INITIALIZED && data) SendMessageW(wnd, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

void browse(::HWND dialog) {
  wchar_t current[MAX_PATH * 4] = L"";
  GetDlgItemTextW(dialog, kEditId, current, static_cast<int>(std::size(current)));
  BROWSEINFOW info{};
  info.hwndOwner = dialog;
  info.lpszTitle = L"Choose the directory:";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = browseCallback;
  // The callback reads this buffer while the browser is open, so it has to live until
  // SHBrowseForFolderW returns.
  info.lParam = reinterpret_cast<LPARAM>(current);
  // The dialog of this style is a COM client.
  EnsureOle();
  PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&info);
  // Cancelling leaves the edit field as it was.
  if (!pidl) return;
  wchar_t path[MAX_PATH] = L"";
  if (SHGetPathFromIDListW(pidl, path)) SetDlgItemTextW(dialog, kEditId, path);
  // The caller owns the returned ID list, so it is freed whether or not it had a path.
  CoTaskMemFree(pidl);
}

INT_PTR CALLBACK dialogProc(::HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // Later messages do not carry the pointer, so it is kept in the dialog's user slot for
      // WM_COMMAND.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      auto* state = reinterpret_cast<DialogState*>(lParam);
      SetDlgItemTextW(dialog, kEditId, state->dir.c_str());
      ::HWND edit = GetDlgItem(dialog, kEditId);
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
      switch (LOWORD(wParam)) {
        case IDOK: {
          int n = GetWindowTextLengthW(GetDlgItem(dialog, kEditId));
          // The extra character is room for the terminator that GetDlgItemTextW writes: a
          // four-character path needs a buffer of five, and the resize below drops the fifth
          // again.
          std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
          GetDlgItemTextW(dialog, kEditId, text.data(), n + 1);
          text.resize(static_cast<std::size_t>(n));
          // Only OK writes to the state; after Cancel it still holds the start directory.
          state->dir = text;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kBrowseId:
          browse(dialog);
          return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

// Runs the dialog modally, so the template and the state can live on this stack frame. The text
// comes back as typed, with no check that the directory exists.
std::optional<std::string> showDirectoryDialog(::HWND owner, const std::string& start) {
  DialogTemplate t(L"Select Directory", 230, 64, 5);
  // The label must come directly before the edit field: its mnemonic, Alt+D, moves the focus to
  // the next control that can take it.
  t.Item(0xFFFF, kStaticClass, SS_LEFT, 7, 7, 216, 8, L"&Directory name:");
  t.Item(kEditId, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18, 216, 12, L"");
  t.Item(kBrowseId, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 7, 42, 56, 14, L"&Browse...");
  t.Item(IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 113, 42, 52, 14, L"OK");
  t.Item(IDCANCEL, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 171, 42, 52, 14, L"Cancel");
  DialogState state{Widen(start)};
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), owner, dialogProc,
                                           reinterpret_cast<LPARAM>(&state));
  // Covers Cancel as well as a dialog that could not be created, for which the call returns -1 or
  // 0.
  if (result != IDOK) return std::nullopt;
  return Narrow(state.dir);
}

}  // namespace

bool Win32Backend::SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                                   const TDirectoryTexts& texts) {
  (void)helpContext;
  ::HWND owner = GetActiveWindow();
  // The owner is captured by value, so the dialog belongs to the window that was active when
  // SelectDirectory was called.
  return ChooseDirectory(dir, options, texts, [owner](const std::string& start) {
    return showDirectoryDialog(owner, start);
  });
}

}  // namespace sd::win32
