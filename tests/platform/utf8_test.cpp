// UTF-8 as the system takes it: which bytes are text, and how long that text is in UTF-16.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace sd {
namespace {

TEST(Utf8, OnlyCharactersInTheirShortestFormAreText) {
  struct Case {
    std::string text;
    bool utf8;
    const char* why;
  };
  const Case cases[] = {
      {"", true, "nothing"},
      {"DirectX Games", true, "ASCII"},
      {"\xC3\x84rger", true, "two bytes (U+00C4)"},
      {"\xC2\x80", true, "the first of two bytes (U+0080)"},
      {"\xDF\xBF", true, "the last of two bytes (U+07FF)"},
      {"\xE2\x82\xAC", true, "three bytes (U+20AC)"},
      {"\xE0\xA0\x80", true, "the first of three bytes (U+0800)"},
      {"\xED\x9F\xBF", true, "just below the surrogates (U+D7FF)"},
      {"\xEE\x80\x80", true, "just above the surrogates (U+E000)"},
      {"\xEF\xBF\xBF", true, "the last of the basic plane (U+FFFF)"},
      {"\xF0\x9F\x8E\xAE", true, "four bytes (U+1F3AE)"},
      {"\xF4\x8F\xBF\xBF", true, "the last character (U+10FFFF)"},
      {"A\x80", false, "a continuation byte alone"},
      {"A\xC3", false, "a sequence cut at the end"},
      {"\xE2\x82", false, "three bytes cut after two"},
      {"\xF0\x9F\x8E", false, "four bytes cut after three"},
      {"\xC3"
       "A",
       false, "a lead byte before ASCII"},
      {"\xE2\x82"
       "A",
       false, "a lead byte and one continuation before ASCII"},
      {"\xC0\xAF", false, "an overlong slash (C0)"},
      {"\xC1\xBF", false, "an overlong two bytes (C1)"},
      {"\xE0\x9F\xBF", false, "an overlong three bytes"},
      {"\xF0\x8F\xBF\xBF", false, "an overlong four bytes"},
      {"\xED\xA0\x80", false, "a high surrogate (U+D800)"},
      {"\xED\xBF\xBF", false, "a low surrogate (U+DFFF)"},
      {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
      {"\xF5\x80\x80\x80", false, "a lead byte of no character (F5)"},
      {"\xFE", false, "FE"},
      {"\xFF", false, "FF"},
      {std::string("A\0B", 3), true, "a NUL is ASCII (the names' own checks refuse it)"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.why;
}

TEST(Utf8, Utf16CountsAPairOutsideTheBasicPlane) {
  struct Case {
    const char* text;
    std::size_t units;
  };
  const Case cases[] = {{"", 0},
                        {"DRIFT3D", 7},
                        {"\xC3\x84rger", 5},
                        {"\xE2\x82\xAC", 1},
                        {"\xF0\x9F\x8E\xAE", 2},
                        {"A\xF0\x9F\x8E\xAE"
                         "B",
                         4}};
  for (const Case& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

}  // namespace
}  // namespace sd
