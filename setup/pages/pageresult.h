#pragma once
// The values with which a page closes: its form's modal result. 0 means it is still open.
namespace PageResult {
constexpr int None = 0;
constexpr int Next = 1;
constexpr int Exit = 1;  // the exit page's Exit button shares Next's value
constexpr int Cancel = 2;
constexpr int Back = 5;
}  // namespace PageResult
