// A small streaming JSON writer for the spy's reports: objects, arrays, strings from UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spy {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object: the key of the next value.
  void Key(std::string_view name);
  void Value(std::wstring_view text);
  void Value(std::string_view text);
  void Value(const char* text) { Value(std::string_view(text)); }
  void Number(std::int64_t n);
  void Flag(bool b);
  void Null();
  // A value already written as JSON by another writer.
  void Raw(std::string_view json);

  const std::string& Text() const { return out_; }

 private:
  void Separate();
  void Quoted(std::string_view utf8);

  std::string out_;
  // One entry per open container: true while it has no element yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

std::string ToUtf8(std::wstring_view text);

}  // namespace spy
