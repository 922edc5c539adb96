// A medium as a CD image, made and read with Debian's xorriso: ISO 9660 (8.3 names in capitals)
// with Joliet names as the medium has them, a volume label, and an AUTORUN.INF that starts
// SETUP.EXE when the disc goes in, as CDs of the game's time did.
#pragma once

#include <filesystem>
#include <string>

namespace mkmedium {

inline constexpr const char* kVolumeLabel = "STARDRIFT_3D";
inline constexpr const char* kAutorunName = "AUTORUN.INF";

// The AUTORUN.INF the image carries.
std::string AutorunText();

// Writes the image of the folder medium `medium` as `iso`, which appears only when it is
// complete; an existing file there is replaced only with `replace`. With SOURCE_DATE_EPOCH set,
// every date in the image is that time, so that one medium gives the same image on every run.
// Throws MediumError.
void WriteCdImage(const std::filesystem::path& medium, const std::filesystem::path& iso,
                  bool replace);

// Whether the file holds an ISO 9660 volume (its descriptor at 32 KB).
bool IsCdImage(const std::filesystem::path& file);

// A folder of the image's files as Windows sees them (the Joliet names), extracted for as long
// as this lives.
class ExtractedCdImage {
 public:
  // Throws MediumError when xorriso cannot read the image.
  explicit ExtractedCdImage(const std::filesystem::path& iso);
  ~ExtractedCdImage();
  ExtractedCdImage(const ExtractedCdImage&) = delete;
  ExtractedCdImage& operator=(const ExtractedCdImage&) = delete;
  const std::filesystem::path& Files() const { return files_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path files_;
};

}  // namespace mkmedium
