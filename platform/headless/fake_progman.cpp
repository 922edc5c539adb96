#include "platform/headless/fake_progman.h"

#include "platform/ascii_case.h"

namespace sd::headless {

namespace {

// Wine's server fails a Unicode conversation's execute that holds a character above U+00FF:
// in UTF-8, a lead byte above C3.
bool carriedByDde(const std::string& command) {
  // U+00FF is C3 BF in UTF-8, so a lead byte from C4 to F7 means a higher character. Continuation
  // bytes (80 to BF) fall below the range and pass.
  for (char c : command)
    if (static_cast<unsigned char>(c) > 0xC3 && static_cast<unsigned char>(c) < 0xF8) return false;
  return true;
}

}  // namespace

class FakeProgman::Conversation : public DdeConversation {
 public:
  Conversation(FakeProgman& server, int number) : server_(server), number_(number) {
    ++server_.open_;
  }
  ~Conversation() override { disconnect(); }

  std::optional<std::string> Request(const std::string& item) override {
    if (!server_.power_.Draw() || !open_) return std::nullopt;
    server_.requests_.push_back(item);
    if (AsciiUpperCase(item) != "GROUPS") return std::nullopt;
    return server_.reply_;
  }

  bool Execute(const std::string& command) override {
    if (!server_.power_.Draw() || !open_) return false;
    bool timedOut = server_.timeouts_.count(command) > 0;
    bool carriedOut = server_.refused_.count(command) == 0 && carriedByDde(command);
    // A refused command never reaches the folders, while one set to time out does and may change
    // them although the client sees a failure.
    if (carriedOut && server_.folders_) carriedOut = server_.folders_->Execute(command);
    bool ok = !timedOut && carriedOut;
    // A command that timed out still reaches the server; only its answer comes too late.
    server_.executes_.push_back({command, ok, number_});
    if (timedOut) disconnect();
    return ok;
  }

  bool Connected() const override { return open_; }

 private:
  void disconnect() {
    // Runs on a timeout and again from the destructor; the check lets the count drop once per
    // conversation.
    if (open_) --server_.open_;
    open_ = false;
  }
  FakeProgman& server_;
  int number_;
  bool open_ = true;
};

std::vector<std::string> FakeProgman::Commands() const {
  std::vector<std::string> out;
  for (const auto& e : executes_)
    if (e.acknowledged) out.push_back(e.command);
  return out;
}

std::unique_ptr<DdeConversation> FakeProgman::Connect(const std::string& service,
                                                      const std::string& topic) {
  if (!power_.Draw() || !present_ || AsciiUpperCase(service) != "PROGMAN") return nullptr;
  if (!topic.empty() && AsciiUpperCase(topic) != "PROGMAN") return nullptr;
  return std::make_unique<Conversation>(*this, ++connections_);
}

}  // namespace sd::headless
