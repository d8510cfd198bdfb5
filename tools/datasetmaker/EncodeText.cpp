/*
 * Converts UTF-8 text to Windows-1251 with CR LF line ends. Every line is checked before anything
 * is written, so a character the code page lacks leaves the target untouched.
 */
#include "DataSetSteps.h"

#include "platform/Cp1251Codec.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace DataSetSteps {

Result<void> encodeText(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Result<void>::failure(QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(in.readAll());
    if (utf8.hasError())
        return Result<void>::failure(QStringLiteral("%1 is not UTF-8 text").arg(source));

    // Both CR LF and LF input become LF, so the split gives one item per source line and i + 1 is
    // its number. A final newline leaves an empty last item, so the output ends in CR LF too.
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!Cp1251Codec::canEncode(lines[i]))
            return Result<void>::failure(QStringLiteral("%1:%2: character outside Windows-1251").arg(source).arg(i + 1));

    QSaveFile out(target);
    const QByteArray bytes = Cp1251Codec::encode(lines.join(QStringLiteral("\r\n")));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Result<void>::failure(QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return Result<void>::success();
}

} // namespace DataSetSteps
