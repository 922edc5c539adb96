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

  // ---- what a loss of power does to it: the system writes the registry to the disk on its own
  // schedule, so a write or delete made since the last flush may be lost, all of them together
  // with the hive's later state (the keys then as at that flush), or kept
  bool Unflushed() const { return keys_ != durable_; }
  void LosePower() { keys_ = durable_; }
  // The system wrote it back, as it does in time; and the backend's RegFlushKey.
  void Flush() { durable_ = keys_; }

  // ---- the backend's side
  bool Write(const std::string& key, const std::vector<RegistryValue>& values);
  std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
  bool Delete(const std::string& key);

 private:
  static std::string fold(const std::string& s);
  struct Key {
    std::vector<RegistryValue> values;
    bool operator==(const Key&) const = default;
  };
  std::map<std::string, Key> keys_;
  std::map<std::string, Key> durable_;
  bool writable_ = true;
  bool deletable_ = true;
};

}  // namespace sd::headless
