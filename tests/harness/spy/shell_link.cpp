#include "shell_link.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace spy {

namespace {

void field(JsonWriter& out, const char* key, HRESULT hr, const wchar_t* text) {
  out.Key(key);
  out.Value(SUCCEEDED(hr) ? std::wstring_view(text) : std::wstring_view());
}

}  // namespace

void WriteShellLink(JsonWriter& out, const std::wstring& path) {
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  bool loaded =
      SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(path.c_str(), STGM_READ));
  out.Key("ok");
  out.Flag(loaded);
  if (loaded) {
    wchar_t text[4 * MAX_PATH] = {};
    field(out, "target", link->GetPath(text, 4 * MAX_PATH, nullptr, SLGP_RAWPATH), text);
    text[0] = L'\0';
    // The item list names the target in UTF-16 whatever the code page; the path above may come
    // from the link's ANSI copy of it, as Wine writes links.
    LPITEMIDLIST items = nullptr;
    bool named = SUCCEEDED(link->GetIDList(&items)) && items && SHGetPathFromIDListW(items, text);
    field(out, "item_target", named ? S_OK : E_FAIL, text);
    CoTaskMemFree(items);
    text[0] = L'\0';
    field(out, "arguments", link->GetArguments(text, 4 * MAX_PATH), text);
    text[0] = L'\0';
    field(out, "directory", link->GetWorkingDirectory(text, 4 * MAX_PATH), text);
    text[0] = L'\0';
    field(out, "description", link->GetDescription(text, 4 * MAX_PATH), text);
  } else {
    out.Key("error");
    out.Value("not a link that can be loaded");
  }
  if (file) file->Release();
  if (link) link->Release();
}

}  // namespace spy
