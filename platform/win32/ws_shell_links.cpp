#include "platform/win32/system_headers.h"

#include "platform/win32/ws_shell_links.h"

#include <iterator>

#include "platform/win32/com_apartment.h"
#include "platform/win32/wide.h"

namespace sd::win32 {

namespace {

// Releases a COM interface when it goes out of scope.
template <class Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p_) p_->Release();
  }
  Interface** Out() { return &p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  Interface* p_ = nullptr;
};

// COM is joined for each call on the thread that makes it: links are saved side by side.
bool makeLink(const ThreadCom& com, Held<IShellLinkW>& link) {
  return com.Usable() &&
         SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(link.Out())));
}

bool fileOf(Held<IShellLinkW>& link, Held<IPersistFile>& file) {
  return SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out())));
}

// The target from the link's item list, which holds its path in UTF-16; "" when it has none.
// Wine's GetPath gives the link's code-page copy instead, with '?' for what the code page lacks.
std::string itemTarget(Held<IShellLinkW>& link) {
  LPITEMIDLIST items = nullptr;
  wchar_t path[MAX_PATH * 4];
  path[0] = L'\0';
  bool named = SUCCEEDED(link->GetIDList(&items)) && items && SHGetPathFromIDListW(items, path);
  CoTaskMemFree(items);
  path[std::size(path) - 1] = L'\0';
  return named ? Narrow(path) : std::string();
}

class Win32Links : public ShellLinks {
 public:
  bool Save(const std::string& path, const ShellLink& link) override {
    ThreadCom com;
    Held<IShellLinkW> shellLink;
    Held<IPersistFile> file;
    if (!makeLink(com, shellLink) || !fileOf(shellLink, file)) return false;
    // Only what is given is set, so a link holds what Program Manager's AddItem gives it.
    if (FAILED(shellLink->SetPath(Widen(link.target).c_str()))) return false;
    if (!link.arguments.empty() && FAILED(shellLink->SetArguments(Widen(link.arguments).c_str())))
      return false;
    if (!link.workingDirectory.empty() &&
        FAILED(shellLink->SetWorkingDirectory(Widen(link.workingDirectory).c_str())))
      return false;
    if (!link.description.empty() &&
        FAILED(shellLink->SetDescription(Widen(link.description).c_str())))
      return false;
    return SUCCEEDED(file->Save(Widen(path).c_str(), TRUE));
  }

  std::optional<ShellLink> Read(const std::string& path) override {
    ThreadCom com;
    Held<IShellLinkW> shellLink;
    Held<IPersistFile> file;
    if (!makeLink(com, shellLink) || !fileOf(shellLink, file)) return std::nullopt;
    if (FAILED(file->Load(Widen(path).c_str(), STGM_READ))) return std::nullopt;
    // One buffer for each text in turn; a getter that fails leaves it empty.
    wchar_t text[MAX_PATH * 4];
    auto take = [&text](HRESULT got) {
      text[std::size(text) - 1] = L'\0';
      std::string value = SUCCEEDED(got) ? Narrow(text) : std::string();
      text[0] = L'\0';
      return value;
    };
    const int n = static_cast<int>(std::size(text));
    text[0] = L'\0';
    ShellLink out;
    out.target = itemTarget(shellLink);
    if (out.target.empty()) out.target = take(shellLink->GetPath(text, n, nullptr, SLGP_RAWPATH));
    out.arguments = take(shellLink->GetArguments(text, n));
    out.workingDirectory = take(shellLink->GetWorkingDirectory(text, n));
    out.description = take(shellLink->GetDescription(text, n));
    return out;
  }
};

}  // namespace

ShellLinks& SystemLinks() {
  static Win32Links links;
  return links;
}

}  // namespace sd::win32
