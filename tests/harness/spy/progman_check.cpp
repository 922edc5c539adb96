#include "progman_check.h"

#include <windows.h>

#include <ddeml.h>

#include <cstring>
#include <string>

namespace spy {
namespace {

constexpr DWORD kRequestTimeoutMs = 5000;

HDDEDATA CALLBACK ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

const char* errorName(UINT code) {
  switch (code) {
    case DMLERR_NO_CONV_ESTABLISHED:
      return "no conversation (DMLERR_NO_CONV_ESTABLISHED)";
    case DMLERR_NOTPROCESSED:
      return "request not processed (DMLERR_NOTPROCESSED)";
    case DMLERR_DATAACKTIMEOUT:
      return "request timed out (DMLERR_DATAACKTIMEOUT)";
    case DMLERR_NO_ERROR:
      return "no data";
    default:
      return "DDE error";
  }
}

}  // namespace

void CheckProgman(JsonWriter& out) {
  DWORD instance = 0;
  if (DdeInitializeW(&instance, ignore, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
    out.Key("ok");
    out.Flag(false);
    out.Key("error");
    out.Value("DdeInitialize failed");
    return;
  }
  HSZ name = DdeCreateStringHandleW(instance, L"PROGMAN", CP_WINUNICODE);
  HSZ item = DdeCreateStringHandleW(instance, L"Groups", CP_WINUNICODE);
  std::wstring groups;
  const char* error = nullptr;
  UINT code = DMLERR_NO_ERROR;
  HCONV conv = DdeConnect(instance, name, name, nullptr);
  if (!conv) {
    code = DdeGetLastError(instance);
    error = errorName(code);
  } else {
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST,
                                         kRequestTimeoutMs, nullptr);
    if (!data) {
      code = DdeGetLastError(instance);
      error = errorName(code);
    } else {
      DWORD size = 0;
      const char* bytes = reinterpret_cast<const char*>(DdeAccessData(data, &size));
      if (bytes) {
        int length = static_cast<int>(strnlen(bytes, size));
        int n = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
        groups.resize(n);
        MultiByteToWideChar(CP_ACP, 0, bytes, length, groups.data(), n);
      }
      DdeUnaccessData(data);
      DdeFreeDataHandle(data);
    }
    DdeDisconnect(conv);
  }
  DdeFreeStringHandle(instance, item);
  DdeFreeStringHandle(instance, name);
  DdeUninitialize(instance);

  out.Key("ok");
  out.Flag(true);
  out.Key("answered");
  out.Flag(error == nullptr);
  if (error) {
    out.Key("error");
    out.Value(error);
    out.Key("code");
    out.Number(code);
  } else {
    out.Key("groups");
    out.Value(groups);
  }
}

}  // namespace spy
