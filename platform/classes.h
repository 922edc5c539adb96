#pragma once
// Objects with owners and names, small sets, string lists and notification events.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/exceptions.h"

namespace sd {

struct ClassInfo;
class TObject;

// A set of the enumerators 0..31 of E.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= bit(e);
  }
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
  constexpr TSet& Include(E e) {
    bits_ |= bit(e);
    return *this;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool operator==(const TSet&) const = default;

 private:
  static constexpr std::uint32_t bit(E e) { return 1u << static_cast<unsigned>(e); }
  std::uint32_t bits_ = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TObject {
 public:
  virtual ~TObject() = default;
};

// An object with published properties (see properties.h), streamable in a form resource.
class TPersistent : public TObject {
 public:
  static const ClassInfo& StaticClass();
  virtual const ClassInfo& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const;
  bool InheritsFrom(const ClassInfo& cls) const;
};

// A component belongs to its owner, which frees it, and has a name unique among its siblings.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& value);
  int Tag() const { return tag_; }
  void SetTag(int value) { tag_ = value; }
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  // Searches the components this one owns, not their children.
  TComponent* FindComponent(const std::string& name) const;

  bool Loading() const { return loading_; }

  // The handler names a form resource bound to this component's events, kept for writing.
  const std::map<std::string, std::string>& EventNames() const { return eventNames_; }
  void SetEventName(const std::string& property, const std::string& handler);

  // Called by the form-resource reader around loading.
  void BeginLoading() { loading_ = true; }
  virtual void Loaded() { loading_ = false; }

 protected:
  // Told when a component it owns goes away, so that references to it can be cleared.
  virtual void Notification(TComponent* component, bool removing);
  // Frees the components it owns. An owner whose own members or overrides they use as they go
  // calls it in its destructor, while it is still whole.
  void DestroyComponents();

 private:
  void remove(TComponent* child);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::string name_;
  int tag_ = 0;
  bool loading_ = false;
  std::map<std::string, std::string> eventNames_;
};

// An ordered list of strings.
class TStrings {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return items_.at(index); }
  const std::string& Strings(int index) const { return items_.at(index); }
  int Add(const std::string& s);
  void Delete(int index);
  void Clear();
  void Assign(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  // Lines ending at CR, LF or CR LF; a last line without an end counts too.
  void SetText(const std::string& text);
  std::string Text() const;
  std::function<void()> OnChange;

 private:
  void changed();
  std::vector<std::string> items_;
};

}  // namespace sd
