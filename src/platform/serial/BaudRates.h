#pragma once
// The baud rates the port menus of all three programs offer, in menu order.

#include <QString>

#include <array>
#include <optional>

namespace BaudRates {

inline constexpr std::array<int, 9> kUserRates = {1200, 2400, 4800, 9600, 19200, 38400, 56000, 57600, 115200};
/// The rate a port menu marks at start.
inline constexpr int kDefaultRate = 115200;

/// The offered rate whose text is text, as a rate named on a command line is found in
/// the menu ("9600"); nothing for any other text ("0", "9601", "9600 ").
inline std::optional<int> fromText(const QString &text)
{
    for (int rate : kUserRates)
        if (QString::number(rate) == text)
            return rate;
    return std::nullopt;
}

} // namespace BaudRates
