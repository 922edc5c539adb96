// Linked only into the bench's setup_portable_sha.exe: before main, every Sha256 is set to the
// portable engine, as on a processor without SHA instructions. The shipped setup.exe does not
// contain this unit.
#include "checksum/sha256.h"

namespace {

const bool forced = (checksum::UseSha256Engine(checksum::Sha256Engine::kPortable), true);

}  // namespace
