#pragma once
// The current user's registry on the test desktop: keys (compared without regard to case, as
// the system does) with their values, and a switch that makes every write fail.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace sd::headless {

class FakeRegistry {
 public:
  // ---- how it answers
  void SetWritable(bool writable) { writable_ = writable; }
  void SetDeletable(bool deletable) { deletable_ = deletable; }

  // ---- what is in it
  bool HasKey(const std::string& key) const;
  // Every key with its values, one a line, in the order of the keys: for comparing whole states.
  std::string Dump() const;
  // nullopt when the key or the value is not there.
  std::optional<RegistryValue> Value(const std::string& key, const std::string& name) const;

  // ---- the backend's side
  bool Write(const std::string& key, const std::vector<RegistryValue>& values);
  std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
  bool Delete(const std::string& key);

 private:
  static std::string fold(const std::string& s);
  struct Key {
    std::vector<RegistryValue> values;
  };
  std::map<std::string, Key> keys_;
  bool writable_ = true;
  bool deletable_ = true;
};

}  // namespace sd::headless
