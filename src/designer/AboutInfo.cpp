/*
 * Builds the about box's version line and the link addresses, and opens a link through an opener
 * the caller passes in, telling the user when it fails.
 */
#include "designer/AboutInfo.h"

#include "platform/DialogService.h"

namespace AboutInfo {

QString fileVersion()
{
    return QStringLiteral(PLANORA_FILE_VERSION);
}

QString versionLine(const QString &version)
{
    // An empty version gives the bare word with no trailing blanks; otherwise two blanks separate
    // the word from the version.
    return version.isEmpty() ? QStringLiteral("Версия") : QStringLiteral("Версия  ") + version;
}

QUrl linkUrl(Link link)
{
    // Any link other than WebSite is treated as e-mail and gets the mailto: scheme.
    return link == Link::WebSite ? QUrl(QStringLiteral("https://") + kWebSite)
                                 : QUrl(QStringLiteral("mailto:") + kEmail);
}

bool openLink(Link link, const std::function<bool(const QUrl &)> &opener)
{
    // The desktop call comes in as a parameter, so a caller can swap it out; on success nothing is
    // flashed or shown.
    if (opener(linkUrl(link)))
        return true;
    DialogService &dialogs = DialogService::instance();
    dialogs.flashWindow();
    // The error text is chosen by link type: the web-site text for WebSite, the e-mail text
    // otherwise.
    dialogs.showError(link == Link::WebSite
                          ? QStringLiteral("Не возможно открыть ссылку. Возможно, не установлен веб-браузер")
                          : QStringLiteral("Не возможно открыть ссылку. Возможно, не установлен почтовый клиент"));
    return false;
}

} // namespace AboutInfo
