#include "pe_image.h"

namespace mkmedium_test {

std::string PeImage(std::uint16_t machine, std::uint16_t magic, std::uint16_t subsystem,
                    std::uint16_t characteristics) {
  constexpr std::size_t kPe = 0x80;
  std::string image(0x200, '\0');
  const auto put = [&image](std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) image[at + i] = static_cast<char>(value >> (8 * i));
  };
  image[0] = 'M';
  image[1] = 'Z';
  put(0x3C, kPe, 4);
  image.replace(kPe, 4, std::string("PE\0\0", 4));
  put(kPe + 4, machine, 2);
  put(kPe + 20, 0xE0, 2);  // size of the optional header
  put(kPe + 22, characteristics, 2);
  put(kPe + 24, magic, 2);
  put(kPe + 24 + 60, 0x200, 4);  // the size of the headers, all of this
  put(kPe + 24 + 68, subsystem, 2);
  put(kPe + 24 + 92, 16, 4);  // data directories, the certificate table's among them
  return image;
}

}  // namespace mkmedium_test
