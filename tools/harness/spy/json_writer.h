// A small streaming JSON writer for the spy's reports: objects, arrays, strings from UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spy {

class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // Inside an object: the key of the next value.
  void key(std::string_view name);
  void value(std::wstring_view text);
  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void number(std::int64_t n);
  void flag(bool b);
  void null();

  const std::string& text() const { return out_; }

 private:
  void separate();
  void quoted(std::string_view utf8);

  std::string out_;
  // One entry per open container: true while it has no element yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

std::string toUtf8(std::wstring_view text);

}  // namespace spy
