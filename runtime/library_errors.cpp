// The standard library's own errors (a string grown too long, an index out of range, no memory
// left). The runtime's versions raise std::length_error and its kin, whose copy-on-write
// message strings bring some 70 KB of string code into a program that never uses it otherwise.
// These raise small exception types with the same texts, which a general handler reports by
// what() all the same; built without exceptions (padlink.dll), they end the process instead.
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

#if __cpp_exceptions
class LibraryError : public std::exception {
 public:
  explicit LibraryError(const char* what) : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;  // the library passes texts that live as long as the program
};

template <class E>
[[noreturn]] void raise(E error) {
  throw error;
}

[[noreturn]] void fail(const char* what) {
  throw LibraryError(what);
}
#else
template <class E>
[[noreturn]] void raise(E) {
  std::abort();
}

[[noreturn]] void fail(const char*) {
  std::abort();
}
#endif

}  // namespace

namespace std {

void __throw_bad_exception() {
  raise(bad_exception());
}
void __throw_bad_alloc() {
  raise(bad_alloc());
}
void __throw_bad_array_new_length() {
  raise(bad_array_new_length());
}
void __throw_bad_cast() {
  raise(bad_cast());
}
void __throw_bad_typeid() {
  raise(bad_typeid());
}
void __throw_logic_error(const char* what) {
  fail(what);
}
void __throw_domain_error(const char* what) {
  fail(what);
}
void __throw_invalid_argument(const char* what) {
  fail(what);
}
void __throw_length_error(const char* what) {
  fail(what);
}
void __throw_out_of_range(const char* what) {
  fail(what);
}
// The format's arguments are left out: the text still says which call went out of range.
void __throw_out_of_range_fmt(const char* format, ...) {
  fail(format);
}
void __throw_runtime_error(const char* what) {
  fail(what);
}
void __throw_range_error(const char* what) {
  fail(what);
}
void __throw_overflow_error(const char* what) {
  fail(what);
}
void __throw_underflow_error(const char* what) {
  fail(what);
}
#if !__cpp_exceptions
// A program with exceptions keeps the runtime's own, which comes with the error's type.
void __throw_bad_function_call() {
  std::abort();
}
#endif

}  // namespace std
