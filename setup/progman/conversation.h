#pragma once
// Program Manager's DDE conversation, the one way every route reaches it: over the install
// page's conversation component (made by its form), or over one of its own. Each command goes
// to the log with what became of it.
#include <memory>
#include <optional>
#include <string>

namespace sd {

class TComponent;
class TDdeClientConv;

class ProgmanConversation {
 public:
  // Over a component someone else made and keeps.
  explicit ProgmanConversation(TDdeClientConv& link);
  // Over one of its own for the service and topic, connected only by Open.
  ProgmanConversation(TComponent* owner, const std::string& service, const std::string& topic);
  ~ProgmanConversation();
  ProgmanConversation(const ProgmanConversation&) = delete;
  ProgmanConversation& operator=(const ProgmanConversation&) = delete;

  // Connects, unless connected; false when the server does not answer.
  bool Open();
  void Close();
  bool Connected() const;
  // The item's text; nullopt when not connected, when the request fails or gives no data.
  std::optional<std::string> Request(const std::string& item);
  // Sends the command; true when the server accepted it. No command (nullopt) stands for a
  // name that cannot be sent, and nothing is sent; nor is anything without a connection, which
  // is told apart from a refusal: a server that never answered refused nothing.
  bool Execute(const std::optional<std::string>& command);

 private:
  std::unique_ptr<TDdeClientConv> own_;
  TDdeClientConv& link_;
};

}  // namespace sd
