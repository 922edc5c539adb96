#include "request_line.h"

#include <windows.h>

#include <cstdlib>

namespace spy {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool fromHex(const std::string& hex, std::wstring& out) {
  if (hex.size() % 2) return false;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  out.clear();
  if (bytes.empty()) return true;
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                              static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(n);
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

}  // namespace

bool ParseRequest(const std::string& line, Request& out) {
  std::vector<std::string> w = words(line);
  if (w.size() < 2) return false;
  char* end = nullptr;
  out.id = std::strtol(w[0].c_str(), &end, 10);
  if (!end || *end || out.id <= 0) return false;
  out.op = w[1];
  out.args.clear();
  for (std::size_t i = 2; i < w.size(); ++i) {
    std::wstring arg;
    if (!fromHex(w[i], arg)) return false;
    out.args.push_back(arg);
  }
  return true;
}

}  // namespace spy
