// The programs the spy starts on its desktop: their handles, so that the harness can ask for
// exit codes and end a program that hangs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "json_writer.h"

namespace spy {

class Programs {
 public:
  ~Programs();

  // Starts argv[0] with argv[1..] (quoted as CommandLineToArgvW undoes it); its standard output
  // and error go to logPath. Writes {"ok", "id", "pid"} or {"ok": false, "error", "code"}.
  void Start(JsonWriter& out, const std::vector<std::wstring>& argv, const std::wstring& logPath);
  // {"ok", "running"} or {"ok", "running": false, "exit_code"}.
  void Status(JsonWriter& out, long id);
  // Ends a program that did not end by itself.
  void Stop(JsonWriter& out, long id);

 private:
  HANDLE Find(long id) const;
  // The program's process, or nullptr with the error written.
  HANDLE Known(JsonWriter& out, long id) const;

  struct Entry {
    long id;
    HANDLE process;
  };
  std::vector<Entry> entries_;
  long next_ = 1;
};

}  // namespace spy
