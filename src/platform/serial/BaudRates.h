#pragma once
// The baud rates the port menus of all three programs offer, in menu order.

#include <array>

namespace BaudRates {

inline constexpr std::array<int, 9> kUserRates = {1200, 2400, 4800, 9600, 19200, 38400, 56000, 57600, 115200};
/// The rate a port menu marks at start.
inline constexpr int kDefaultRate = 115200;

} // namespace BaudRates
