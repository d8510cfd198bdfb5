/*
 * Maps a message kind byte to its column text and font colour through one table of four kinds. A
 * byte that matches no entry falls back to "Сообщение" in the window text colour.
 */
#include "platform/MessageKind.h"

#include "platform/WinColor.h"

namespace {

struct KindLook
{
    MessageKind kind;
    const char *text;
    quint32 colour;
};

const KindLook kKinds[] = {
    {MessageKind::Information, "Информация", WinColor::clBlue},
    {MessageKind::Warning, "Внимание", WinColor::clOlive},
    {MessageKind::Error, "Ошибка", WinColor::clRed},
    {MessageKind::Confirmation, "Подтверждение", WinColor::clGreen},
};

const KindLook *lookOf(quint8 kind)
{
    for (const KindLook &look : kKinds)
        if (quint8(look.kind) == kind)
            return &look;
    return nullptr;
}

} // namespace

QString messageKindText(quint8 kind)
{
    const KindLook *look = lookOf(kind);
    return look ? QString::fromUtf8(look->text) : QStringLiteral("Сообщение");
}

QStringList messageKindTexts()
{
    QStringList texts;
    for (const KindLook &look : kKinds)
        texts << QString::fromUtf8(look.text);
    // 0xFF matches no kind, so it adds the fallback text as the last entry.
    return texts << messageKindText(0xFF);
}

quint32 messageKindColour(quint8 kind)
{
    const KindLook *look = lookOf(kind);
    return look ? look->colour : quint32(WinColor::clWindowText);
}
