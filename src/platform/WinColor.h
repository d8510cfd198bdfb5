#pragma once
// Windows colour values as stored in the system's files: 0x00BBGGRR, or a system
// colour constant (0xFF0000nn, the Windows COLOR_ index nn).

#include <QColor>

namespace WinColor {

/// System colours take the standard Windows scheme, so drawing does not depend on the desktop.
QColor toQColor(quint32 winColor);
quint32 fromQColor(const QColor &color);

// Named values the programs use.
inline constexpr quint32 clBlack = 0x000000;
inline constexpr quint32 clWhite = 0xFFFFFF;
inline constexpr quint32 clRed = 0x0000FF;
inline constexpr quint32 clGreen = 0x008000;
inline constexpr quint32 clOlive = 0x008080;
inline constexpr quint32 clLime = 0x00FF00;
inline constexpr quint32 clBlue = 0xFF0000;
inline constexpr quint32 clYellow = 0x00FFFF;
inline constexpr quint32 clSilver = 0xC0C0C0;
inline constexpr quint32 clGray = 0x808080;
inline constexpr quint32 clNone = 0x1FFFFFFF;
inline constexpr quint32 clWindow = 0xFF000005;
inline constexpr quint32 clWindowText = 0xFF000008;
inline constexpr quint32 clBtnFace = 0xFF00000F;
inline constexpr quint32 clHighlight = 0xFF00000D;
inline constexpr quint32 clHighlightText = 0xFF00000E;
inline constexpr quint32 clGrayText = 0xFF000011;
inline constexpr quint32 clBtnText = 0xFF000012;
inline constexpr quint32 clInfoBk = 0xFF000018;
inline constexpr quint32 clHotLight = 0xFF00001A;

} // namespace WinColor
