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

bool makeLink(Held<IShellLinkW>& link) {
  return EnsureOle() &&
         SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(link.Out())));
}

bool fileOf(Held<IShellLinkW>& link, Held<IPersistFile>& file) {
  return SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out())));
}

// A text the link gives through one of its getters, which take a buffer and its length.
template <class Getter>
std::string linkText(Getter get) {
  wchar_t buffer[MAX_PATH * 4] = {};
  if (FAILED(get(buffer, static_cast<int>(std::size(buffer))))) return {};
  buffer[std::size(buffer) - 1] = L'\0';
  return Narrow(buffer);
}

class Win32Links : public ShellLinks {
 public:
  bool Save(const std::string& path, const ShellLink& link) override {
    Held<IShellLinkW> shellLink;
    Held<IPersistFile> file;
    if (!makeLink(shellLink) || !fileOf(shellLink, file)) return false;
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
    Held<IShellLinkW> shellLink;
    Held<IPersistFile> file;
    if (!makeLink(shellLink) || !fileOf(shellLink, file)) return std::nullopt;
    if (FAILED(file->Load(Widen(path).c_str(), STGM_READ))) return std::nullopt;
    ShellLink out;
    out.target = linkText(
        [&](wchar_t* b, int n) { return shellLink->GetPath(b, n, nullptr, SLGP_RAWPATH); });
    out.arguments = linkText([&](wchar_t* b, int n) { return shellLink->GetArguments(b, n); });
    out.workingDirectory =
        linkText([&](wchar_t* b, int n) { return shellLink->GetWorkingDirectory(b, n); });
    out.description = linkText([&](wchar_t* b, int n) { return shellLink->GetDescription(b, n); });
    return out;
  }
};

}  // namespace

ShellLinks& SystemLinks() {
  static Win32Links links;
  return links;
}

}  // namespace sd::win32
