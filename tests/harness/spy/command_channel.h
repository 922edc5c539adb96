// The spy's line to the harness: requests arrive on standard input, read on a thread of their
// own so that the main thread keeps pumping messages (COM and DDE need it) while it waits;
// answers go to standard output, one line each.
#pragma once

#include <windows.h>

#include <deque>
#include <string>

namespace spy {

class CommandChannel {
 public:
  CommandChannel();
  ~CommandChannel();

  // Signalled while requests are waiting, or once standard input has ended.
  HANDLE Event() const { return event_; }
  // The next request line, if one is waiting. `ended` becomes true once input has ended and
  // every line has been taken.
  bool Take(std::string& line, bool& ended);

  // "@spy ID JSON": other output of Wine's on the same stream is told apart by the mark.
  static void Answer(long id, const std::string& json);

 private:
  static DWORD WINAPI ReadLoop(void* self);

  HANDLE event_;
  HANDLE thread_ = nullptr;
  CRITICAL_SECTION lock_;
  std::deque<std::string> lines_;
  bool ended_ = false;
};

}  // namespace spy
