#pragma once
// A Program Manager for the test desktop. It answers the "Groups" request, records every
// execute in the order received, and acknowledges it unless a test said it refuses that
// command or lets it time out, or it holds a character above U+00FF, which Wine's server
// refuses; it can also be absent. Like the real server, a conversation
// whose execute timed out is closed, and the service and topic names are case-insensitive.
// Given a folder, it also carries the commands out there as Wine's server does (groups as
// folders, items as links; see progman_folders.h), and acknowledges only what succeeded.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/power_line.h"
#include "platform/headless/progman_folders.h"

namespace sd::headless {

struct DdeExecute {
  std::string command;
  bool acknowledged = false;
  int conversation = 0;  // which conversation carried it, counted from 1 in connection order
};

class FakeProgman {
 public:
  // Each connection, request and execute draws on the machine's power.
  explicit FakeProgman(PowerLine& power) : power_(power) {}

  // ---- how it answers
  void SetPresent(bool present) { present_ = present; }
  // The reply to "Groups" exactly as given (nullopt: the request fails); no groups unless set.
  void SetGroupsReply(std::optional<std::string> reply) { reply_ = std::move(reply); }
  void Refuse(const std::string& command) { refused_.insert(command); }
  // Keeps the groups as folders of this host directory from now on.
  void KeepGroupsIn(const std::string& hostDir) { folders_.emplace(hostDir); }
  // That execute reaches the server, but its acknowledgement comes too late for the client.
  void TimeOut(const std::string& command) { timeouts_.insert(command); }
  // Acknowledges everything again and forgets what it recorded.
  void Clear() {
    refused_.clear();
    timeouts_.clear();
    executes_.clear();
    requests_.clear();
  }

  // ---- what happened
  const std::vector<DdeExecute>& Executes() const { return executes_; }
  // The acknowledged commands, in order.
  std::vector<std::string> Commands() const;
  std::vector<std::string> Requests() const { return requests_; }
  int Connections() const { return connections_; }
  int OpenConversations() const { return open_; }

  // ---- the backend's side
  std::unique_ptr<DdeConversation> Connect(const std::string& service, const std::string& topic);

 private:
  class Conversation;
  PowerLine& power_;
  bool present_ = true;
  std::optional<std::string> reply_ = std::string();
  std::optional<ProgmanFolders> folders_;
  std::set<std::string> refused_;
  std::set<std::string> timeouts_;
  std::vector<DdeExecute> executes_;
  std::vector<std::string> requests_;
  int connections_ = 0;
  int open_ = 0;
};

}  // namespace sd::headless
