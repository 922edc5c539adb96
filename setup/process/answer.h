#pragma once
// How a Yes or No question put to the user ended, the install's and the uninstall's alike.
// NotShown: its box could not come up (no display), which is nobody's answer.
namespace sd {

enum class Answer { Yes, No, NotShown };

}  // namespace sd
