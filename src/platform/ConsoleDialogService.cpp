/*
 * Stands in for dialogs in unattended runs. Each request becomes one line on the standard error in
 * the local 8-bit encoding, and then the most negative answer is returned.
 */
#include "platform/ConsoleDialogService.h"

#include <cstdio>

namespace {

void writeLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // Flushing puts each line out before the program goes on, even when the stream is redirected.
    std::fflush(stderr);
}

} // namespace

DialogService::Answer ConsoleDialogService::showMessage(const QString &caption, const QString &text, Icon,
                                                        Buttons)
{
    writeLine(QStringLiteral("message: ") + (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text));
    // Cancel is returned whatever buttons were asked for, so callers take their cancel or no path.
    return Answer::Cancel;
}

void ConsoleDialogService::showError(const QString &text)
{
    writeLine(QStringLiteral("error: ") + text);
}

std::optional<QString> ConsoleDialogService::getOpenFileName(const FileRequest &request)
{
    writeLine(QStringLiteral("open dialog cancelled: ") + request.caption);
    return std::nullopt;
}

std::optional<QString> ConsoleDialogService::getSaveFileName(const FileRequest &request)
{
    writeLine(QStringLiteral("save dialog cancelled: ") + request.caption);
    return std::nullopt;
}
