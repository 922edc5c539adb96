#pragma once
// Published properties, fields and methods of classes, and the class registry.
//
// Each class describes its published properties in a table: name, kind, setter, getter,
// declared default and stored rule. The form-resource reader applies values only through the
// setters; the writer stores a property when its stored rule holds and its value differs from
// the declared default. Declared defaults say nothing about a new object: each constructor
// sets its own values (a test compares the two for every registered class).
//
// Shipped programs only read form resources. What only writing needs (getters, declared
// defaults, stored rules) is built where the form writer and the tests use it: the build sets
// SD_FORM_WRITING to 0 for shipped programs, and the tables there hold setters alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes.h"

#ifndef SD_FORM_WRITING
#define SD_FORM_WRITING 1
#endif

namespace sd {

inline constexpr bool kFormWriting = SD_FORM_WRITING;

class TComponent;
class TPicture;
class TStrings;

// A value as a form resource spells it.
struct Value {
  enum class Kind { Int, Float, String, Ident, Set, List };
  Kind kind = Kind::Int;
  std::int64_t i = 0;
  double f = 0;
  std::string s;                  // String and Ident
  std::vector<std::string> list;  // Set members and List strings

  static Value Int(std::int64_t v);
  static Value Float(double v);
  static Value String(std::string v);
  static Value Ident(std::string v);
  static Value Set(std::vector<std::string> members);
  static Value List(std::vector<std::string> items);
  static Value Bool(bool v) { return Ident(v ? "True" : "False"); }
  bool operator==(const Value& other) const;
  // The value in form-resource syntax.
  std::string ToText() const;
};

// The names of an enumeration's values, in ordinal order.
struct EnumInfo {
  std::string typeName;
  std::vector<std::string> names;
  // -1 when the name is not one of the values.
  int Ordinal(std::string_view name) const;
  const std::string& Name(int ordinal) const;
};

// What a property setter may ask of the reader that calls it.
class PropertyContext {
 public:
  virtual ~PropertyContext() = default;
  // The form's published method of that name; throws EReadError naming the property if none.
  virtual TNotifyEvent Handler(const std::string& name) = 0;
  // Calls apply with the named component of the form once the whole form has been read.
  virtual void Fixup(const std::string& componentName, std::function<void(TComponent*)> apply) = 0;
  // The component whose property (or sub-property) is being set.
  virtual TComponent& Component() = 0;
};

enum class PropKind {
  Integer,
  Float,
  Boolean,
  String,
  Color,
  Enumeration,
  Set,
  Event,
  Component,
  Object,
  Picture,
  Strings
};

struct PropInfo {
  std::string name;
  PropKind kind = PropKind::Integer;
  const EnumInfo* enumInfo = nullptr;
  std::function<void(TPersistent&, const Value&, PropertyContext&)> set;
  // nullopt: nothing to store (an unassigned event, a nil reference).
  std::function<std::optional<Value>(const TPersistent&)> get;
  std::optional<Value> defaultValue;               // the declared default; none means "nodefault"
  std::function<bool(const TPersistent&)> stored;  // empty: always stored
  // Object kind: the sub-object, streamed as Name.SubProperty.
  std::function<TPersistent*(TPersistent&)> object;
  // The class deliberately starts with a value other than its declared default.
  bool newValueDiffers = false;
};

struct FieldInfo {
  std::string name;
  const ClassInfo* cls = nullptr;
  std::function<void(TComponent& form, TComponent* component)> bind;
};

struct MethodInfo {
  std::string name;
  std::function<TNotifyEvent(TComponent& form)> bind;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* parent = nullptr;
  // Empty for classes that are not components made by the reader.
  std::function<TComponent*(TComponent* owner)> create;
  std::vector<PropInfo> props;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Own properties first, then the parents'; a derived class's property hides a parent's.
  const PropInfo* FindProperty(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // Published properties in stored order: the root class's first; hidden ones left out.
  std::vector<const PropInfo*> Properties() const;
  std::vector<const FieldInfo*> Fields() const;
  bool InheritsFrom(const ClassInfo& other) const;
};

// The registry owns every class description; the returned reference stays valid.
const ClassInfo& RegisterClass(ClassInfo info);
const ClassInfo* FindClass(std::string_view name);
std::vector<const ClassInfo*> RegisteredClasses();

// Value conversions shared by the builders and the reader's error messages.
std::int64_t ValueToInt(const Value& v, std::string_view what);
bool ValueToBool(const Value& v, std::string_view what);
std::string ValueToString(const Value& v, std::string_view what);
std::int32_t ValueToColor(const Value& v, std::string_view what);
Value ColorToValue(std::int32_t color);
int ValueToEnum(const Value& v, const EnumInfo& info, std::string_view what);
std::uint32_t ValueToSetBits(const Value& v, const EnumInfo& info, std::string_view what);
Value SetBitsToValue(std::uint32_t bits, const EnumInfo& info);

// Picture and string-list properties are implemented where those types are complete.
PropInfo MakePictureProperty(std::string name, std::function<TPicture&(TPersistent&)> picture);
PropInfo MakeStringsProperty(std::string name, std::function<TStrings&(TPersistent&)> strings);

// Builds the table of class C. Getters and setters are anything std::invoke can call on a C
// (member function pointers of C or of a base, lambdas).
template <class C>
class ClassBuilder {
 public:
  ClassBuilder(std::string name, const ClassInfo* parent) {
    info_.name = std::move(name);
    info_.parent = parent;
  }

  // The reader may create it: new C(owner).
  ClassBuilder& Creatable() {
    info_.create = [](TComponent* owner) -> TComponent* { return new C(owner); };
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Integer(std::string name, [[maybe_unused]] G get, S set,
                        [[maybe_unused]] std::optional<int> def = std::nullopt) {
    PropInfo p = base(std::move(name), PropKind::Integer);
    p.set = [set, n = p.name](TPersistent& o, const Value& v, PropertyContext&) {
      std::invoke(set, self(o), static_cast<int>(ValueToInt(v, n)));
    };
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return Value::Int(std::invoke(get, self(o)));
      };
      if (def) p.defaultValue = Value::Int(*def);
    }
    return add(std::move(p));
  }

  template <class G, class S>
  ClassBuilder& Boolean(std::string name, [[maybe_unused]] G get, S set,
                        [[maybe_unused]] std::optional<bool> def = std::nullopt) {
    PropInfo p = base(std::move(name), PropKind::Boolean);
    p.set = [set, n = p.name](TPersistent& o, const Value& v, PropertyContext&) {
      std::invoke(set, self(o), ValueToBool(v, n));
    };
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return Value::Bool(std::invoke(get, self(o)));
      };
      if (def) p.defaultValue = Value::Bool(*def);
    }
    return add(std::move(p));
  }

  // Strings default to empty: an empty string is never stored.
  template <class G, class S>
  ClassBuilder& String(std::string name, [[maybe_unused]] G get, S set) {
    PropInfo p = base(std::move(name), PropKind::String);
    p.set = [set, n = p.name](TPersistent& o, const Value& v, PropertyContext&) {
      std::invoke(set, self(o), ValueToString(v, n));
    };
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return Value::String(std::string(std::invoke(get, self(o))));
      };
      p.defaultValue = Value::String("");
    }
    return add(std::move(p));
  }

  template <class G, class S>
  ClassBuilder& Color(std::string name, [[maybe_unused]] G get, S set,
                      [[maybe_unused]] std::optional<std::int32_t> def = std::nullopt) {
    PropInfo p = base(std::move(name), PropKind::Color);
    p.set = [set, n = p.name](TPersistent& o, const Value& v, PropertyContext&) {
      std::invoke(set, self(o), ValueToColor(v, n));
    };
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return ColorToValue(std::invoke(get, self(o)));
      };
      if (def) p.defaultValue = ColorToValue(*def);
    }
    return add(std::move(p));
  }

  template <class E, class G, class S>
  ClassBuilder& Enumeration(std::string name, [[maybe_unused]] G get, S set, const EnumInfo& info,
                            [[maybe_unused]] std::optional<E> def = std::nullopt) {
    PropInfo p = base(std::move(name), PropKind::Enumeration);
    p.enumInfo = &info;
    p.set = [set, n = p.name, &info](TPersistent& o, const Value& v, PropertyContext&) {
      std::invoke(set, self(o), static_cast<E>(ValueToEnum(v, info, n)));
    };
    if constexpr (kFormWriting) {
      p.get = [get, &info](const TPersistent& o) -> std::optional<Value> {
        return Value::Ident(info.Name(static_cast<int>(std::invoke(get, self(o)))));
      };
      if (def) p.defaultValue = Value::Ident(info.Name(static_cast<int>(*def)));
    }
    return add(std::move(p));
  }

  template <class E, class G, class S>
  ClassBuilder& Set(std::string name, [[maybe_unused]] G get, S set, const EnumInfo& info,
                    [[maybe_unused]] std::optional<TSet<E>> def = std::nullopt) {
    PropInfo p = base(std::move(name), PropKind::Set);
    p.enumInfo = &info;
    p.set = [set, n = p.name, &info](TPersistent& o, const Value& v, PropertyContext&) {
      std::invoke(set, self(o), TSet<E>::FromBits(ValueToSetBits(v, info, n)));
    };
    if constexpr (kFormWriting) {
      p.get = [get, &info](const TPersistent& o) -> std::optional<Value> {
        return SetBitsToValue(std::invoke(get, self(o)).Bits(), info);
      };
      if (def) p.defaultValue = SetBitsToValue(def->Bits(), info);
    }
    return add(std::move(p));
  }

  // An event member (TNotifyEvent C::*), bound to a published method of the form by name.
  ClassBuilder& Event(std::string name, TNotifyEvent C::*member) {
    PropInfo p = base(std::move(name), PropKind::Event);
    p.set = [member, n = p.name](TPersistent& o, const Value& v, PropertyContext& ctx) {
      std::string handler = ValueToString(v, n);
      self(o).*member = ctx.Handler(handler);
      if constexpr (kFormWriting) ctx.Component().SetEventName(n, handler);
    };
    if constexpr (kFormWriting) {
      p.get = [n = p.name](const TPersistent& o) -> std::optional<Value> {
        auto* c = dynamic_cast<const TComponent*>(&o);
        if (!c) return std::nullopt;
        auto it = c->EventNames().find(n);
        if (it == c->EventNames().end()) return std::nullopt;
        return Value::Ident(it->second);
      };
    }
    return add(std::move(p));
  }

  // A reference to another component of the form, set once the whole form has been read.
  template <class T, class G, class S>
  ClassBuilder& Reference(std::string name, [[maybe_unused]] G get, S set) {
    PropInfo p = base(std::move(name), PropKind::Component);
    p.set = [set, n = p.name](TPersistent& o, const Value& v, PropertyContext& ctx) {
      C* target = &self(o);
      ctx.Fixup(ValueToString(v, n), [set, target, n](TComponent* c) {
        T* t = dynamic_cast<T*>(c);
        if (c && !t) throw EReadError(n + ": component '" + c->Name() + "' is of the wrong class");
        std::invoke(set, *target, t);
      });
    };
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        const TComponent* c = std::invoke(get, self(o));
        if (!c) return std::nullopt;
        return Value::Ident(c->Name());
      };
    }
    return add(std::move(p));
  }

  // A sub-object streamed as Name.Property (Font.Height, LabelStyle.AStyle3D).
  template <class G>
  ClassBuilder& Object(std::string name, G get) {
    PropInfo p = base(std::move(name), PropKind::Object);
    p.object = [get](TPersistent& o) -> TPersistent* {
      return static_cast<TPersistent*>(&std::invoke(get, self(o)));
    };
    return add(std::move(p));
  }

  template <class G>
  ClassBuilder& Picture(std::string name, G get) {
    return add(MakePictureProperty(
        std::move(name), [get](TPersistent& o) -> TPicture& { return std::invoke(get, self(o)); }));
  }

  template <class G>
  ClassBuilder& Strings(std::string name, G get) {
    return add(MakeStringsProperty(
        std::move(name), [get](TPersistent& o) -> TStrings& { return std::invoke(get, self(o)); }));
  }

  // Adds a property described elsewhere (a parent's protected property made published).
  ClassBuilder& Publish(PropInfo p) { return add(std::move(p)); }

  // Modifiers of the property added last.
  template <class R>
  ClassBuilder& Stored([[maybe_unused]] R rule) {
    if constexpr (kFormWriting)
      info_.props.back().stored = [rule](const TPersistent& o) { return rule(self(o)); };
    return *this;
  }
  ClassBuilder& NoDefault() {
    info_.props.back().defaultValue.reset();
    return *this;
  }
  ClassBuilder& NewValueDiffers() {
    info_.props.back().newValueDiffers = true;
    return *this;
  }

  // A published field: bound when the reader creates the component of that name.
  template <class T>
  ClassBuilder& Field(std::string name, T* C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.cls = &T::StaticClass();
    f.bind = [member](TComponent& form, TComponent* c) {
      static_cast<C&>(form).*member = dynamic_cast<T*>(c);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A published method, assignable to events by name.
  ClassBuilder& Method(std::string name, void (C::*fn)(TObject*)) {
    MethodInfo m;
    m.name = std::move(name);
    m.bind = [fn](TComponent& form) -> TNotifyEvent {
      C* self = &static_cast<C&>(form);
      return [self, fn](TObject* sender) { (self->*fn)(sender); };
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // The properties added so far, for adjusting a published one (a different default).
  std::vector<PropInfo>& Props() { return info_.props; }

  // The description without registering it (a catalogue of properties to publish later).
  ClassInfo Build() { return std::move(info_); }

  // Registers the class and returns its lasting description.
  const ClassInfo& Register() { return RegisterClass(std::move(info_)); }

 private:
  static C& self(TPersistent& o) { return static_cast<C&>(o); }
  static const C& self(const TPersistent& o) { return static_cast<const C&>(o); }
  static PropInfo base(std::string name, PropKind kind) {
    PropInfo p;
    p.name = std::move(name);
    p.kind = kind;
    return p;
  }
  ClassBuilder& add(PropInfo p) {
    info_.props.push_back(std::move(p));
    return *this;
  }

  ClassInfo info_;
};

}  // namespace sd
