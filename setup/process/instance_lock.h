#pragma once
// The name of the lock that keeps a second installer from starting: the program takes it at
// start-up, and the uninstall's cleanup copy takes it once the uninstaller it waited for ended.
namespace sd {

inline constexpr const char* kInstanceLockName = "Stardrift3D.Setup.Instance";

}  // namespace sd
