#pragma once
// The files of a Stardrift 3D medium, in the one table that the installer copies from and
// mkmedium writes: the name each has in the game's folder, its name on the medium ("_" at the
// end: compressed), what each install mode adds to the gauge for it, and the space each mode
// says it needs.
#include <cstdint>
#include <span>

namespace medium {

struct MediumFile {
  const char* installed;  // in the game's folder and after installation
  const char* source;     // on the medium, beside the installer
  int fullStep;           // percent the gauge gains once a full install has the file
  int minimumStep;        // the same for a minimum install; 0: it leaves the file out
};

// In the installer's order: the program, the description, the help file, the two pictures,
// the readme, then Wave1.wav to Wave12.wav. Each mode's steps add up to 100.
std::span<const MediumFile> MediumFiles();

// What the install page shows a full and a minimum install need, in Kb of 1000 bytes.
inline constexpr std::int32_t kFullInstallKb = 1300;
inline constexpr std::int32_t kMinimumInstallKb = 1200;

// The space an install type asks for, given what its files weigh: the larger of the figure it
// states and the files' whole Kb (what is left below 1000 bytes is not counted). A weight
// beyond 32 bits is as good as no space at all.
std::int32_t SpaceAskedKb(bool fullInstall, std::uint64_t filesBytes);

// What setup.exe offers on every medium: the directory and the group it starts from, and the
// links it makes in the group, each with the file it starts and its title; the help file's
// link only in a full install.
inline constexpr const char* kDefaultDirectory = "C:\\DRIFT3D";
inline constexpr const char* kDefaultGroup = "DirectX Games";
struct Link {
  const char* target;  // in the target directory
  const char* title;
};
inline constexpr Link kProgramLink{"DRIFT3D.EXE", "Stardrift 3D"};
inline constexpr Link kHelpLink{"DRIFT3D.HLP", "Stardrift Help"};

}  // namespace medium
