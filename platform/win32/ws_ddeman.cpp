// DDE client conversations over DDEML.
//
// Each conversation has a DDEML instance of its own, so a request on one never shares state
// with executes on another. Executes are synchronous with a bounded time-out: only the
// server's acknowledgement counts, and a conversation whose execute timed out is ended at
// once, because the late answer would otherwise be taken for the next command's.
#include "platform/win32/system_headers.h"

#include "platform/win32/wide.h"
#include "platform/win32/win32_backend.h"

namespace sd::win32 {

namespace {

constexpr DWORD kTimeoutMs = 5000;

HDDEDATA CALLBACK clientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// CF_TEXT data comes in the ANSI code page.
std::string fromAnsi(const std::string& bytes) {
  if (bytes.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), w.data(), n);
  return Narrow(w);
}

class DdemlConversation : public DdeConversation {
 public:
  DdemlConversation(DWORD instance, HCONV conv) : instance_(instance), conv_(conv) {}
  ~DdemlConversation() override {
    end();
    DdeUninitialize(instance_);
  }

  std::optional<std::string> Request(const std::string& item) override {
    if (!conv_) return std::nullopt;
    std::wstring w = Widen(item);
    HSZ hszItem = DdeCreateStringHandleW(instance_, w.c_str(), CP_WINUNICODE);
    DWORD status = 0;
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conv_, hszItem, CF_TEXT, XTYP_REQUEST,
                                         kTimeoutMs, &status);
    UINT error = data ? DMLERR_NO_ERROR : DdeGetLastError(instance_);
    DdeFreeStringHandle(instance_, hszItem);
    if (!data) {
      if (error == DMLERR_DATAACKTIMEOUT || error == DMLERR_NO_CONV_ESTABLISHED) end();
      return std::nullopt;
    }
    DWORD size = DdeGetData(data, nullptr, 0, 0);
    std::string bytes(size, '\0');
    if (size) DdeGetData(data, reinterpret_cast<LPBYTE>(bytes.data()), size, 0);
    DdeFreeDataHandle(data);
    return fromAnsi(bytes.substr(0, bytes.find('\0')));
  }

  bool Execute(const std::string& command) override {
    if (!conv_) return false;
    std::wstring w = Widen(command);
    DWORD status = 0;
    HDDEDATA result = DdeClientTransaction(reinterpret_cast<LPBYTE>(w.data()),
                                           static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)),
                                           conv_, nullptr, 0, XTYP_EXECUTE, kTimeoutMs, &status);
    if (result) return true;
    // Refused (DMLERR_NOTPROCESSED) leaves the conversation usable; anything else ends it.
    if (DdeGetLastError(instance_) != DMLERR_NOTPROCESSED) end();
    return false;
  }

  bool Connected() const override { return conv_ != nullptr; }

 private:
  void end() {
    if (conv_) DdeDisconnect(conv_);
    conv_ = nullptr;
  }

  DWORD instance_;
  HCONV conv_;
};

}  // namespace

namespace {

HCONV connect(DWORD instance, const std::wstring& service, const std::wstring& topic) {
  HSZ hszService = DdeCreateStringHandleW(instance, service.c_str(), CP_WINUNICODE);
  HSZ hszTopic =
      topic.empty() ? nullptr : DdeCreateStringHandleW(instance, topic.c_str(), CP_WINUNICODE);
  HCONV conv = ::DdeConnect(instance, hszService, hszTopic, nullptr);
  DdeFreeStringHandle(instance, hszService);
  if (hszTopic) DdeFreeStringHandle(instance, hszTopic);
  return conv;
}

}  // namespace

std::unique_ptr<DdeConversation> Win32Backend::DdeConnect(const std::string& service,
                                                          const std::string& topic) {
  DWORD instance = 0;
  if (DdeInitializeW(&instance, clientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    return nullptr;
  std::wstring ws = Widen(service), wt = Widen(topic);
  // No topic: any topic of the service. A server that does not answer such a wildcard
  // connection (Wine's shell) is asked for the topic named like the service, as Program
  // Manager's is.
  HCONV conv = connect(instance, ws, wt);
  if (!conv && wt.empty()) conv = connect(instance, ws, ws);
  if (!conv) {
    DdeUninitialize(instance);
    return nullptr;
  }
  return std::make_unique<DdemlConversation>(instance, conv);
}

}  // namespace sd::win32
