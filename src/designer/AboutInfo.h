#pragma once
// What the about box shows: the product name, the version line and the maker with
// the links to its web site and e-mail address.

#include <QString>
#include <QUrl>

#include <functional>

namespace AboutInfo {

/// The product name in two lines.
inline const QString kProductName = QStringLiteral("ОРНИКА \nЗОДЧИК 2");
inline const QString kMakerName = QStringLiteral("НПО «Орника»");
inline const QString kMakerTown = QStringLiteral("Москва, Россия");
inline const QString kWebSite = QStringLiteral("www.ornika.example");
inline const QString kEmail = QStringLiteral("info@ornika.example");

/// The designer's file version, fixed by the build ("2.3.0.6").
QString fileVersion();
/// "Версия  " and the version; "Версия" alone when the version is not known.
QString versionLine(const QString &version);

enum class Link { WebSite, Email };
QUrl linkUrl(Link link);
/// Hands the link to the desktop through `opener`; when that fails, flashes the
/// task-bar button and shows the error box. False then.
bool openLink(Link link, const std::function<bool(const QUrl &)> &opener);

} // namespace AboutInfo
