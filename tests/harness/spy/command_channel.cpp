#include "command_channel.h"

namespace spy {

CommandChannel::CommandChannel() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  InitializeCriticalSection(&lock_);
  thread_ = CreateThread(nullptr, 0, ReadLoop, this, 0, nullptr);
}

CommandChannel::~CommandChannel() {
  // The reader may be blocked in ReadFile for good; the process ends right after this.
  if (thread_) CloseHandle(thread_);
  CloseHandle(event_);
  DeleteCriticalSection(&lock_);
}

DWORD WINAPI CommandChannel::ReadLoop(void* self) {
  auto* channel = static_cast<CommandChannel*>(self);
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  std::string pending;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(in, buf, sizeof buf, &got, nullptr) && got > 0) {
    pending.append(buf, got);
    std::size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EnterCriticalSection(&channel->lock_);
      channel->lines_.push_back(line);
      LeaveCriticalSection(&channel->lock_);
      SetEvent(channel->event_);
    }
  }
  EnterCriticalSection(&channel->lock_);
  channel->ended_ = true;
  LeaveCriticalSection(&channel->lock_);
  SetEvent(channel->event_);
  return 0;
}

bool CommandChannel::Take(std::string& line, bool& ended) {
  EnterCriticalSection(&lock_);
  bool got = !lines_.empty();
  if (got) {
    line = lines_.front();
    lines_.pop_front();
  }
  ended = !got && ended_;
  if (lines_.empty() && !ended_) ResetEvent(event_);
  LeaveCriticalSection(&lock_);
  return got;
}

void CommandChannel::Answer(long id, const std::string& json) {
  std::string line = "@spy " + std::to_string(id) + " " + json + "\n";
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  FlushFileBuffers(out);
}

}  // namespace spy
