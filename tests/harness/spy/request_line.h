// One request to the spy: a line "ID OP [ARG ...]", each argument its UTF-8 bytes in hex, so that
// paths and names with blanks or any other character pass unchanged.
#pragma once

#include <string>
#include <vector>

namespace spy {

struct Request {
  long id = 0;
  std::string op;
  std::vector<std::wstring> args;
};

// False when the line is not of that form.
bool ParseRequest(const std::string& line, Request& out);

}  // namespace spy
