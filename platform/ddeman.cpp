/*
 * Keeps a client's DDE settings and at most one live conversation, which it owns through
 * conversation_; a null pointer there means no link. Connecting goes through OpenLink, whether the
 * caller asks for it, SetLink does in automatic mode, or Loaded does once the form has been read.
 * RequestData and ExecuteMacro work only on an open conversation and drop it when a failure shows
 * that it has ended.
 */
#include "platform/ddeman.h"

namespace sd {

// The names stand in the order of TDataMode's values.
const EnumInfo& DataModeEnum() {
  static const EnumInfo e{"TDataMode", {"ddeAutomatic", "ddeManual"}};
  return e;
}

const ClassInfo& TDdeClientConv::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TDdeClientConv>("TDdeClientConv", &TComponent::StaticClass())
          .Creatable()
          .Enumeration<TDataMode>("ConnectMode", &TDdeClientConv::ConnectMode,
                                  &TDdeClientConv::SetConnectMode, DataModeEnum(), ddeAutomatic)
          .String("DdeService", &TDdeClientConv::DdeService, &TDdeClientConv::SetDdeService)
          .String("DdeTopic", &TDdeClientConv::DdeTopic, &TDdeClientConv::SetDdeTopic)
          .Boolean("FormatChars", &TDdeClientConv::FormatChars, &TDdeClientConv::SetFormatChars,
                   false)
          .String("ServiceApplication", &TDdeClientConv::ServiceApplication,
                  &TDdeClientConv::SetServiceApplication)
          .Register();
  return info;
}

TDdeClientConv::TDdeClientConv(TComponent* AOwner) : TComponent(AOwner) {}

// Ends an open conversation along with the component.
TDdeClientConv::~TDdeClientConv() {
  CloseLink();
}

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic) {
  service_ = service;
  topic_ = topic;
  if (connectMode_ == ddeAutomatic) return OpenLink();
  return true;
}

// Repeated calls keep the open conversation, so CloseLink has to come first when other names are
// to be reached. Without a service name nothing is tried, while an empty topic is passed on. After
// a failed connect conversation_ stays null and a later call tries again.
bool TDdeClientConv::OpenLink() {
  if (conversation_) return true;
  if (service_.empty()) return false;
  conversation_ = GetBackend().DdeConnect(service_, topic_);
  return conversation_ != nullptr;
}

void TDdeClientConv::CloseLink() {
  conversation_.reset();
}

// A conversation the backend had to end (a time-out) is dropped, so that OpenLink connects
// afresh instead of reporting a dead conversation as open.
std::optional<std::string> TDdeClientConv::RequestData(const std::string& item) {
  if (!conversation_) return std::nullopt;
  std::optional<std::string> reply = conversation_->Request(item);
  // No reply alone does not end the link: the server may just have no data for this item, and the
  // conversation is kept while it is still connected.
  if (!reply && !conversation_->Connected()) conversation_.reset();
  return reply;
}

bool TDdeClientConv::ExecuteMacro(const std::string& command, bool waitFlag) {
  (void)waitFlag;
  if (!conversation_) return false;
  bool ok = conversation_->Execute(command);
  if (!ok && !conversation_->Connected()) conversation_.reset();
  return ok;
}

void TDdeClientConv::Loaded() {
  TComponent::Loaded();
  // The property setters only store their values, so connecting here works whatever order the form
  // resource lists them in. A failed connect is not reported; Connected then stays false.
  if (connectMode_ == ddeAutomatic && !service_.empty()) OpenLink();
}

}  // namespace sd
