/*
 * Wraps a DDE link that is either borrowed or owned; the methods reach it through link_ in both
 * cases. Execute logs a missing command, a missing connection and a refusal differently, though it
 * returns false for all three.
 */
#include "setup/progman/conversation.h"

#include <exception>

#include "platform/ddeman.h"
#include "setup/process/log.h"

namespace sd {

namespace {

std::unique_ptr<TDdeClientConv> linkFor(TComponent* owner, const std::string& service,
                                        const std::string& topic) {
  auto link = std::make_unique<TDdeClientConv>(owner);
  // Set before SetLink, so that naming the service and topic does not connect yet.
  link->SetConnectMode(ddeManual);
  link->SetLink(service, topic);
  return link;
}

}  // namespace

ProgmanConversation::ProgmanConversation(TDdeClientConv& link) : link_(link) {}

// Relies on own_ being declared before link_: members are initialised in that order, and link_ is
// bound through own_.
ProgmanConversation::ProgmanConversation(TComponent* owner, const std::string& service,
                                         const std::string& topic)
    : own_(linkFor(owner, service, topic)), link_(*own_) {}

// Defined here because unique_ptr needs the complete TDdeClientConv to delete it, and the header
// only declares that class.
ProgmanConversation::~ProgmanConversation() = default;

bool ProgmanConversation::Open() {
  return link_.OpenLink();
}

void ProgmanConversation::Close() {
  link_.CloseLink();
}

bool ProgmanConversation::Connected() const {
  return link_.Connected();
}

std::optional<std::string> ProgmanConversation::Request(const std::string& item) {
  try {
    return link_.RequestData(item);
  } catch (const std::exception&) {
    // A failed request is a reply without data.
    return std::nullopt;
  }
}

bool ProgmanConversation::Execute(const std::optional<std::string>& command) {
  if (!command) {
    SetupLog().Line("Program Manager: a name that cannot be sent");
    return false;
  }
  if (!link_.Connected()) {
    SetupLog().Line("Program Manager did not answer: " + *command + " was not sent");
    return false;
  }
  bool done = link_.ExecuteMacro(*command, false);
  SetupLog().Line("Program Manager: " + *command + (done ? "" : " was not accepted"));
  return done;
}

}  // namespace sd
