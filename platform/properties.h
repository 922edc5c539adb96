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
//
// A table entry is data: the setter the class gave (a member function pointer, or a lambda
// without captures) kept as bytes, and a plain function that calls it. Entries with the same
// kind and setter type share that function, so a class costs little more than its names.
#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
  // String and Ident; a Float as it was written: no property takes one, so a float appears only
  // in the message that refuses it.
  std::string s;
  std::vector<std::string> list;  // Set members and List strings

  static Value Int(std::int64_t v);
  static Value Float(std::string spelling);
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
  // The form's published method of that name as a handler of the event type asked for (a
  // TNotifyEvent, or another std::function), in a std::any; throws EReadError naming the
  // property if there is none, or if its parameters are not the event's.
  virtual std::any Handler(const std::string& name, const std::type_info& type) = 0;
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

// A setter, getter or member pointer kept by value in a table entry, as its bytes.
class Accessor {
 public:
  template <class F>
  static Accessor Of(F f) {
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= kSize,
                  "accessors are member pointers or lambdas without captures");
    Accessor a;
    std::memcpy(a.bytes_, &f, sizeof f);
    return a;
  }
  template <class F>
  F As() const {
    F f;
    std::memcpy(&f, bytes_, sizeof f);
    return f;
  }

 private:
  static constexpr std::size_t kSize = 2 * sizeof(void*);  // a member function pointer
  alignas(void*) unsigned char bytes_[kSize] = {};
};

struct PropInfo {
  std::string name;
  PropKind kind = PropKind::Integer;
  const EnumInfo* enumInfo = nullptr;
  // Applies a value read from a form resource through the accessor.
  void (*set)(const PropInfo&, TPersistent&, const Value&, PropertyContext&) = nullptr;
  // Object kind: the sub-object, streamed as Name.SubProperty.
  TPersistent* (*object)(const PropInfo&, TPersistent&) = nullptr;
  Accessor accessor;  // the class's setter; for an object, its getter
  // nullopt: nothing to store (an unassigned event, a nil reference).
  std::function<std::optional<Value>(const TPersistent&)> get;
  std::optional<Value> defaultValue;               // the declared default; none means "nodefault"
  std::function<bool(const TPersistent&)> stored;  // empty: always stored
  // The class deliberately starts with a value other than its declared default.
  bool newValueDiffers = false;

  void Set(TPersistent& o, const Value& v, PropertyContext& ctx) const { set(*this, o, v, ctx); }
  TPersistent* Object(TPersistent& o) const { return object(*this, o); }
};

struct FieldInfo {
  std::string name;
  const ClassInfo* cls = nullptr;
  // Sets the form's field to the component made under the field's name.
  void (*bind)(const FieldInfo&, TComponent& form, TComponent* component) = nullptr;
  Accessor member;

  void Bind(TComponent& form, TComponent* component) const { bind(*this, form, component); }
};

struct MethodInfo {
  std::string name;
  // The form's method as an event handler: a std::function of its parameters, in a std::any.
  std::any (*bind)(const MethodInfo&, TComponent& form) = nullptr;
  // That std::function's type: an event takes only a method whose parameters are its own.
  const std::type_info* type = nullptr;
  Accessor method;

  std::any Bind(TComponent& form) const { return bind(*this, form); }
};

struct ClassInfo {
  std::string name;
  const ClassInfo* parent = nullptr;
  // Null for classes that are not components made by the reader.
  TComponent* (*create)(TComponent* owner) = nullptr;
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

// Value conversions shared by the builders and the reader's error messages. Those to a Value
// are the getters' and declared defaults', defined only where SD_FORM_WRITING is set.
std::int64_t ValueToInt(const Value& v, std::string_view what);
bool ValueToBool(const Value& v, std::string_view what);
std::string ValueToString(const Value& v, std::string_view what);
std::int32_t ValueToColor(const Value& v, std::string_view what);
Value ColorToValue(std::int32_t color);
int ValueToEnum(const Value& v, const EnumInfo& info, std::string_view what);
std::uint32_t ValueToSetBits(const Value& v, const EnumInfo& info, std::string_view what);
Value SetBitsToValue(std::uint32_t bits, const EnumInfo& info);

// Picture and string-list values, applied and read (with SD_FORM_WRITING) where those types
// are complete. The colour and picture conversions are defined in graphics.cpp, beside the
// colours and pictures.
void LoadPictureValue(TPicture& picture, const Value& v, std::string_view what);
void AssignStringsValue(TStrings& strings, const Value& v, std::string_view what);
std::optional<Value> PictureValue(const TPicture& picture);
std::optional<Value> StringsValue(const TStrings& strings);

namespace property_entry {

// The class whose member an accessor is: entries of classes that share a setter of a common
// base share its function too.
template <class C, class F>
struct OwnerOf {
  using type = C;
};
template <class C, class R, class B, class... A>
struct OwnerOf<C, R (B::*)(A...)> {
  using type = B;
};
template <class C, class R, class B, class... A>
struct OwnerOf<C, R (B::*)(A...) const> {
  using type = B;
};
template <class C, class F>
using Owner = typename OwnerOf<C, F>::type;

template <class B>
B& self(TPersistent& o) {
  return static_cast<B&>(o);
}

template <class B, class S>
void setInteger(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  std::invoke(p.accessor.As<S>(), self<B>(o), static_cast<int>(ValueToInt(v, p.name)));
}
template <class B, class S>
void setBoolean(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  std::invoke(p.accessor.As<S>(), self<B>(o), ValueToBool(v, p.name));
}
template <class B, class S>
void setString(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  std::invoke(p.accessor.As<S>(), self<B>(o), ValueToString(v, p.name));
}
template <class B, class S>
void setColor(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  std::invoke(p.accessor.As<S>(), self<B>(o), ValueToColor(v, p.name));
}
template <class B, class S, class E>
void setEnumeration(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  std::invoke(p.accessor.As<S>(), self<B>(o), static_cast<E>(ValueToEnum(v, *p.enumInfo, p.name)));
}
template <class B, class S, class E>
void setSet(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  std::invoke(p.accessor.As<S>(), self<B>(o),
              TSet<E>::FromBits(ValueToSetBits(v, *p.enumInfo, p.name)));
}
template <class B, class E>
void setEvent(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext& ctx) {
  std::string handler = ValueToString(v, p.name);
  self<B>(o).*(p.accessor.As<E B::*>()) = std::any_cast<E>(ctx.Handler(handler, typeid(E)));
  if constexpr (kFormWriting) ctx.Component().SetEventName(p.name, handler);
}
template <class B, class S, class T>
void setReference(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext& ctx) {
  ctx.Fixup(ValueToString(v, p.name),
            [set = p.accessor.As<S>(), target = &self<B>(o), n = p.name](TComponent* c) {
              T* t = dynamic_cast<T*>(c);
              if (c && !t)
                throw EReadError(n + ": component '" + c->Name() + "' is of the wrong class");
              std::invoke(set, *target, t);
            });
}
template <class B, class G>
void setPicture(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  LoadPictureValue(std::invoke(p.accessor.As<G>(), self<B>(o)), v, p.name);
}
template <class B, class G>
void setStrings(const PropInfo& p, TPersistent& o, const Value& v, PropertyContext&) {
  AssignStringsValue(std::invoke(p.accessor.As<G>(), self<B>(o)), v, p.name);
}
template <class B, class G>
TPersistent* object(const PropInfo& p, TPersistent& o) {
  return static_cast<TPersistent*>(&std::invoke(p.accessor.As<G>(), self<B>(o)));
}
template <class C, class T>
void bindField(const FieldInfo& f, TComponent& form, TComponent* component) {
  static_cast<C&>(form).*(f.member.As<T * C::*>()) = dynamic_cast<T*>(component);
}
template <class C, class... A>
std::any bindMethod(const MethodInfo& m, TComponent& form) {
  C* target = &static_cast<C&>(form);
  auto fn = m.method.As<void (C::*)(A...)>();
  return std::function<void(A...)>([target, fn](A... a) { (target->*fn)(a...); });
}

}  // namespace property_entry

// What every class's builder does alike, made once.
class ClassBuilderBase {
 protected:
  ClassBuilderBase(const char* name, const ClassInfo* parent);
  PropInfo& add(const char* name, PropKind kind,
                void (*set)(const PropInfo&, TPersistent&, const Value&, PropertyContext&),
                const Accessor& accessor, const EnumInfo* info = nullptr);
  void addField(const char* name, const ClassInfo& cls,
                void (*bind)(const FieldInfo&, TComponent&, TComponent*), const Accessor& member);
  void addMethod(const char* name, std::any (*bind)(const MethodInfo&, TComponent&),
                 const std::type_info& type, const Accessor& method);

  ClassInfo info_;
};

// Builds the table of class C. Getters and setters are member function pointers of C or of a
// base, or lambdas without captures that take a C.
template <class C>
class ClassBuilder : private ClassBuilderBase {
 public:
  ClassBuilder(const char* name, const ClassInfo* parent) : ClassBuilderBase(name, parent) {}

  // The reader may create it: new C(owner).
  ClassBuilder& Creatable() {
    info_.create = [](TComponent* owner) -> TComponent* { return new C(owner); };
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Integer(const char* name, [[maybe_unused]] G get, S set,
                        [[maybe_unused]] std::optional<int> def = std::nullopt) {
    PropInfo& p =
        add(name, PropKind::Integer, &property_entry::setInteger<Owner<S>, S>, Accessor::Of(set));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return Value::Int(std::invoke(get, self(o)));
      };
      if (def) p.defaultValue = Value::Int(*def);
    }
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Boolean(const char* name, [[maybe_unused]] G get, S set,
                        [[maybe_unused]] std::optional<bool> def = std::nullopt) {
    PropInfo& p =
        add(name, PropKind::Boolean, &property_entry::setBoolean<Owner<S>, S>, Accessor::Of(set));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return Value::Bool(std::invoke(get, self(o)));
      };
      if (def) p.defaultValue = Value::Bool(*def);
    }
    return *this;
  }

  // Strings default to empty: an empty string is never stored.
  template <class G, class S>
  ClassBuilder& String(const char* name, [[maybe_unused]] G get, S set) {
    PropInfo& p =
        add(name, PropKind::String, &property_entry::setString<Owner<S>, S>, Accessor::Of(set));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return Value::String(std::string(std::invoke(get, self(o))));
      };
      p.defaultValue = Value::String("");
    }
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Color(const char* name, [[maybe_unused]] G get, S set,
                      [[maybe_unused]] std::optional<std::int32_t> def = std::nullopt) {
    PropInfo& p =
        add(name, PropKind::Color, &property_entry::setColor<Owner<S>, S>, Accessor::Of(set));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return ColorToValue(std::invoke(get, self(o)));
      };
      if (def) p.defaultValue = ColorToValue(*def);
    }
    return *this;
  }

  template <class E, class G, class S>
  ClassBuilder& Enumeration(const char* name, [[maybe_unused]] G get, S set, const EnumInfo& info,
                            [[maybe_unused]] std::optional<E> def = std::nullopt) {
    PropInfo& p = add(name, PropKind::Enumeration, &property_entry::setEnumeration<Owner<S>, S, E>,
                      Accessor::Of(set), &info);
    if constexpr (kFormWriting) {
      p.get = [get, &info](const TPersistent& o) -> std::optional<Value> {
        return Value::Ident(info.Name(static_cast<int>(std::invoke(get, self(o)))));
      };
      if (def) p.defaultValue = Value::Ident(info.Name(static_cast<int>(*def)));
    }
    return *this;
  }

  template <class E, class G, class S>
  ClassBuilder& Set(const char* name, [[maybe_unused]] G get, S set, const EnumInfo& info,
                    [[maybe_unused]] std::optional<TSet<E>> def = std::nullopt) {
    PropInfo& p =
        add(name, PropKind::Set, &property_entry::setSet<Owner<S>, S, E>, Accessor::Of(set), &info);
    if constexpr (kFormWriting) {
      p.get = [get, &info](const TPersistent& o) -> std::optional<Value> {
        return SetBitsToValue(std::invoke(get, self(o)).Bits(), info);
      };
      if (def) p.defaultValue = SetBitsToValue(def->Bits(), info);
    }
    return *this;
  }

  // An event member (a TNotifyEvent or another std::function), bound to a published method
  // of the form with the same parameters, by name.
  template <class B, class E>
  ClassBuilder& Event(const char* name, E B::*member) {
    PropInfo& p = add(name, PropKind::Event, &property_entry::setEvent<B, E>, Accessor::Of(member));
    if constexpr (kFormWriting) {
      p.get = [n = p.name](const TPersistent& o) -> std::optional<Value> {
        auto* c = dynamic_cast<const TComponent*>(&o);
        if (!c) return std::nullopt;
        auto it = c->EventNames().find(n);
        if (it == c->EventNames().end()) return std::nullopt;
        return Value::Ident(it->second);
      };
    }
    return *this;
  }

  // A reference to another component of the form, set once the whole form has been read.
  template <class T, class G, class S>
  ClassBuilder& Reference(const char* name, [[maybe_unused]] G get, S set) {
    PropInfo& p = add(name, PropKind::Component, &property_entry::setReference<Owner<S>, S, T>,
                      Accessor::Of(set));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        const TComponent* c = std::invoke(get, self(o));
        if (!c) return std::nullopt;
        return Value::Ident(c->Name());
      };
    }
    return *this;
  }

  // A sub-object streamed as Name.Property (Font.Height, LabelStyle.AStyle3D).
  template <class G>
  ClassBuilder& Object(const char* name, G get) {
    PropInfo& p = add(name, PropKind::Object, nullptr, Accessor::Of(get));
    p.object = &property_entry::object<Owner<G>, G>;
    return *this;
  }

  template <class G>
  ClassBuilder& Picture(const char* name, G get) {
    PropInfo& p =
        add(name, PropKind::Picture, &property_entry::setPicture<Owner<G>, G>, Accessor::Of(get));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return PictureValue(std::invoke(get, const_cast<C&>(self(o))));
      };
    }
    return *this;
  }

  template <class G>
  ClassBuilder& Strings(const char* name, G get) {
    PropInfo& p =
        add(name, PropKind::Strings, &property_entry::setStrings<Owner<G>, G>, Accessor::Of(get));
    if constexpr (kFormWriting) {
      p.get = [get](const TPersistent& o) -> std::optional<Value> {
        return StringsValue(std::invoke(get, const_cast<C&>(self(o))));
      };
    }
    return *this;
  }

  // Adds a property described elsewhere (a parent's protected property made published).
  ClassBuilder& Publish(PropInfo p) {
    info_.props.push_back(std::move(p));
    return *this;
  }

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
  ClassBuilder& Field(const char* name, T* C::*member) {
    addField(name, T::StaticClass(), &property_entry::bindField<C, T>, Accessor::Of(member));
    return *this;
  }

  // A published method, assignable by name to the events whose parameters are its own.
  template <class... A>
  ClassBuilder& Method(const char* name, void (C::*fn)(A...)) {
    addMethod(name, &property_entry::bindMethod<C, A...>, typeid(std::function<void(A...)>),
              Accessor::Of(fn));
    return *this;
  }

  // The properties added so far, for adjusting a published one (a different default).
  std::vector<PropInfo>& Props() { return info_.props; }

  // The description without registering it (a catalogue of properties to publish later).
  ClassInfo Build() { return std::move(info_); }

  // Registers the class and returns its lasting description.
  const ClassInfo& Register() { return RegisterClass(std::move(info_)); }

 private:
  template <class F>
  using Owner = property_entry::Owner<C, F>;

  static const C& self(const TPersistent& o) { return static_cast<const C&>(o); }
};

}  // namespace sd
