#include "accessibility_report.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace spy {
namespace {

// Panels hold labels and buttons; deeper nesting does not occur on our pages.
constexpr int kMaxDepth = 4;

struct StateName {
  DWORD bit;
  const char* name;
};

constexpr StateName kStates[] = {
    {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_SELECTED, "selected"},
    {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_PRESSED, "pressed"},
    {STATE_SYSTEM_CHECKED, "checked"},         {STATE_SYSTEM_READONLY, "readonly"},
    {STATE_SYSTEM_DEFAULT, "default"},         {STATE_SYSTEM_INVISIBLE, "invisible"},
    {STATE_SYSTEM_OFFSCREEN, "offscreen"},     {STATE_SYSTEM_FOCUSABLE, "focusable"},
};

std::wstring takeBstr(BSTR s) {
  std::wstring text = s ? std::wstring(s, SysStringLen(s)) : std::wstring();
  SysFreeString(s);
  return text;
}

VARIANT childId(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

void writeRole(JsonWriter& out, IAccessible* acc, const VARIANT& id) {
  VARIANT role;
  VariantInit(&role);
  out.Key("role");
  if (SUCCEEDED(acc->get_accRole(id, &role)) && role.vt == VT_I4) {
    wchar_t text[128] = {};
    GetRoleTextW(role.lVal, text, 128);
    out.Value(text);
    out.Key("role_id");
    out.Number(role.lVal);
  } else {
    out.Null();
  }
  VariantClear(&role);
}

void writeState(JsonWriter& out, IAccessible* acc, const VARIANT& id) {
  VARIANT state;
  VariantInit(&state);
  out.Key("state");
  out.BeginArray();
  if (SUCCEEDED(acc->get_accState(id, &state)) && state.vt == VT_I4) {
    for (const StateName& s : kStates)
      if (state.lVal & s.bit) out.Value(s.name);
  }
  out.EndArray();
  VariantClear(&state);
}

// A string the accessible gives (its name, its value), or null where it gives none.
template <class Get>
void writeText(JsonWriter& out, const char* key, Get get) {
  BSTR text = nullptr;
  out.Key(key);
  if (SUCCEEDED(get(&text)) && text)
    out.Value(takeBstr(text));
  else
    out.Null();
}

void writeElement(JsonWriter& out, IAccessible* acc, const VARIANT& id) {
  writeText(out, "name", [&](BSTR* text) { return acc->get_accName(id, text); });
  writeText(out, "value", [&](BSTR* text) { return acc->get_accValue(id, text); });
  writeRole(out, acc, id);
  writeState(out, acc, id);
}

void writeObject(JsonWriter& out, IAccessible* acc, int depth);

void writeChildren(JsonWriter& out, IAccessible* acc, int depth) {
  LONG count = 0;
  out.Key("children");
  out.BeginArray();
  if (depth < kMaxDepth && SUCCEEDED(acc->get_accChildCount(&count)) && count > 0) {
    std::vector<VARIANT> children(count);
    LONG got = 0;
    if (SUCCEEDED(AccessibleChildren(acc, 0, count, children.data(), &got))) {
      for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[i];
        if (child.vt == VT_DISPATCH && child.pdispVal) {
          IAccessible* sub = nullptr;
          if (SUCCEEDED(child.pdispVal->QueryInterface(IID_IAccessible,
                                                       reinterpret_cast<void**>(&sub)))) {
            writeObject(out, sub, depth + 1);
            sub->Release();
          }
        } else if (child.vt == VT_I4) {
          out.BeginObject();
          writeElement(out, acc, child);
          out.Key("children");
          out.BeginArray();
          out.EndArray();
          out.EndObject();
        }
        VariantClear(&child);
      }
    }
  }
  out.EndArray();
}

void writeObject(JsonWriter& out, IAccessible* acc, int depth) {
  // A child window's entry is its window object, which says little (Wine implements few of its
  // properties); what a screen reader reads is the window's client object, so report that.
  IAccessible* client = nullptr;
  HWND hwnd = nullptr;
  if (depth > 0 && SUCCEEDED(WindowFromAccessibleObject(acc, &hwnd)) && hwnd &&
      SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                           reinterpret_cast<void**>(&client))) &&
      client) {
    acc = client;
  }
  out.BeginObject();
  writeElement(out, acc, childId(CHILDID_SELF));
  writeChildren(out, acc, depth);
  out.EndObject();
  if (client) client->Release();
}

}  // namespace

void WriteAccessibility(JsonWriter& out, HWND hwnd) {
  IAccessible* acc = nullptr;
  HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc));
  if (FAILED(hr) || !acc) {
    out.BeginObject();
    out.Key("error");
    out.Number(static_cast<std::uint32_t>(hr));
    out.EndObject();
    return;
  }
  writeObject(out, acc, 0);
  acc->Release();
}

namespace {

// One walk, shared by the spy and the walk's thread; the last of the two to let go frees it,
// so that a walk given up can still finish into it.
struct Walk {
  HWND hwnd;
  JsonWriter result;
  LONG refs = 2;

  void Release() {
    if (InterlockedDecrement(&refs) == 0) delete this;
  }
};

DWORD WINAPI walkThread(void* param) {
  auto* walk = static_cast<Walk*>(param);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  WriteAccessibility(walk->result, walk->hwnd);
  CoUninitialize();
  walk->Release();
  return 0;
}

}  // namespace

void WriteAccessibilityWithin(JsonWriter& out, HWND hwnd, DWORD ms) {
  auto* walk = new Walk{hwnd, {}};
  HANDLE thread = CreateThread(nullptr, 0, walkThread, walk, 0, nullptr);
  if (!thread) {
    delete walk;
    out.BeginObject();
    out.Key("error");
    out.Value("no thread for the walk");
    out.EndObject();
    return;
  }
  bool done = WaitForSingleObject(thread, ms) == WAIT_OBJECT_0;
  CloseHandle(thread);
  if (done) {
    out.Raw(walk->result.Text());
  } else {
    out.BeginObject();
    out.Key("error");
    out.Value("no answer from the window's thread within the time");
    out.Key("timed_out");
    out.Flag(true);
    out.EndObject();
  }
  walk->Release();
}

}  // namespace spy
