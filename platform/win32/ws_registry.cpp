// The current user's registry: the installed-programs entry is all the installer keeps there.
#include "platform/win32/system_headers.h"

#include "platform/win32/wide.h"
#include "platform/win32/ws_system.h"

namespace sd::win32 {

namespace {

// Text is stored as REG_SZ; anything else must be a 32-bit number, or std::get throws.
bool setValue(HKEY key, const RegistryValue& value) {
  std::wstring name = Widen(value.name);
  if (const auto* text = std::get_if<std::string>(&value.data)) {
    std::wstring w = Widen(*text);
    // The size is in bytes and counts the closing null: "abc" gives (3 + 1) * 2 = 8.
    DWORD bytes = static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                          bytes) == ERROR_SUCCESS;
  }
  DWORD number = std::get<std::uint32_t>(value.data);
  return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof number) == ERROR_SUCCESS;
}

}  // namespace

// Creates the key when it is absent. Values written before a failure stay in place, and an empty
// list still creates the key and returns true.
bool Win32System::WriteRegistryValues(const std::string& key,
                                      const std::vector<RegistryValue>& values) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return false;
  // In order, stopping at the first failure: callers put the value that makes the key count
  // last.
  bool ok = true;
  for (const RegistryValue& value : values)
    if (!(ok = setValue(handle, value))) break;
  RegCloseKey(handle);
  return ok;
}

std::optional<std::string> Win32System::ReadRegistryString(const std::string& key,
                                                           const std::string& name) {
  std::wstring k = Widen(key), n = Widen(name);
  DWORD bytes = 0;
  // RRF_NOEXPAND: a REG_EXPAND_SZ value stays of its own type, which RRF_RT_REG_SZ refuses.
  if (RegGetValueW(HKEY_CURRENT_USER, k.c_str(), n.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                   nullptr, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, k.c_str(), n.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                   value.data(), &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  value.resize(wcsnlen(value.c_str(), value.size()));
  return Narrow(value);
}

bool Win32System::HasRegistryValue(const std::string& key, const std::string& name) {
  return RegGetValueW(HKEY_CURRENT_USER, Widen(key).c_str(), Widen(name).c_str(),
                      RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// A key that is already gone counts as deleted, so a second call also returns true. RegDeleteKeyW
// removes the key itself if the tree call left it, and finding nothing there is equally a success.
bool Win32System::DeleteRegistryKey(const std::string& key) {
  std::wstring k = Widen(key);
  LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, k.c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
    status = RegDeleteKeyW(HKEY_CURRENT_USER, k.c_str());
  }
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Win32System::FlushRegistry() {
  return RegFlushKey(HKEY_CURRENT_USER) == ERROR_SUCCESS;
}

}  // namespace sd::win32
