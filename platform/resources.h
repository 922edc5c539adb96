#pragma once
// Data files compiled into the program (form resources, pictures), found by file name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sd {

struct EmbeddedResource {
  const char* name;
  const std::uint8_t* data;
  std::size_t size;
};

// Adds a table made by the build's embedding step; later names replace earlier ones.
void RegisterResources(std::span<const EmbeddedResource> resources);
// nullptr when the program holds no resource of that name.
const EmbeddedResource* FindResource(std::string_view name);
// The text of the form resource whose root object is of this class, or "" when none.
std::string FindFormResource(std::string_view className);

}  // namespace sd
