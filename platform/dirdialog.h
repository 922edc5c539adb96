#pragma once
// What the directory dialog's options mean, shared by the backends: each supplies only its
// way of letting the user browse to (or type) a directory.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace sd {

// One showing of the browser: starts at the given directory, gives the directory chosen or
// typed, nullopt when the user cancelled.
using BrowseForDirectory = std::function<std::optional<std::string>(const std::string& start)>;

// Shows the browser until the user cancels or names a directory that the options accept:
// one that exists; with sdAllowCreate also a new one, after the question when sdPrompt is set
// (No goes back to the browser) and created with all its parents when sdPerformCreate is set.
// On confirmation dir holds the choice, without a trailing backslash except for a root. A name
// that is not a full path (with a drive, or a network share) is not taken: it would depend on
// the current directory, and neither is one the texts' refusal gives a reason for. Each
// refusal and the question show the matching text. The levels made for the directory given are
// told to the texts' `made`; when making them fails, those made before the failure go again.
bool ChooseDirectory(std::string& dir, TSelectDirOpts options, const TDirectoryTexts& texts,
                     const BrowseForDirectory& browse);

}  // namespace sd
