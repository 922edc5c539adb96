#pragma once
// The DDE client conversation component.
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/classes.h"
#include "platform/properties.h"

namespace sd {

enum TDataMode { ddeAutomatic, ddeManual };
const EnumInfo& DataModeEnum();

// A non-visual component. In automatic mode the conversation opens as soon as the form that
// holds it has been loaded; in manual mode only OpenLink opens it.
class TDdeClientConv : public TComponent {
 public:
  explicit TDdeClientConv(TComponent* AOwner);
  ~TDdeClientConv() override;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& DdeService() const { return service_; }
  void SetDdeService(const std::string& value) { service_ = value; }
  const std::string& DdeTopic() const { return topic_; }
  void SetDdeTopic(const std::string& value) { topic_ = value; }
  const std::string& ServiceApplication() const { return serviceApplication_; }
  void SetServiceApplication(const std::string& value) { serviceApplication_ = value; }
  TDataMode ConnectMode() const { return connectMode_; }
  void SetConnectMode(TDataMode value) { connectMode_ = value; }
  bool FormatChars() const { return formatChars_; }
  void SetFormatChars(bool value) { formatChars_ = value; }

  // In manual mode this only records the names; in automatic mode it also opens the link.
  bool SetLink(const std::string& service, const std::string& topic);
  bool OpenLink();
  void CloseLink();
  bool Connected() const { return conversation_ != nullptr; }
  // The item's text; nullopt when there is no link or the server gives no data.
  std::optional<std::string> RequestData(const std::string& item);
  // True when the server accepted the command.
  bool ExecuteMacro(const std::string& command, bool waitFlag);

  void Loaded() override;

 private:
  std::string service_;
  std::string topic_;
  std::string serviceApplication_;
  TDataMode connectMode_ = ddeAutomatic;
  bool formatChars_ = false;
  std::unique_ptr<DdeConversation> conversation_;
};

}  // namespace sd
