/*
 * Gives each message kind its caption and Windows text colour from one table; any other kind gets
 * a generic caption and the window text colour.
 */
#include "journal/TEditorMsg.h"

#include "platform/WinColor.h"

namespace chronika {

namespace {

struct KindLook
{
    quint8 kind;
    const char *text;
    quint32 color;
};

// Colours are in 0x00BBGGRR order, so 0xFF0000 is blue and 0x0000FF is red.
constexpr KindLook kKinds[] = {
    {TEditorMsg::Information, "Информация", 0xFF0000}, // clBlue
    {TEditorMsg::Warning, "Внимание", 0x008080},       // clOlive
    {TEditorMsg::Error, "Ошибка", 0x0000FF},           // clRed
    {TEditorMsg::Confirmation, "Подтверждение", 0x008000}, // clGreen
};

// A kind that is not in the table gives null, and the callers turn that into the defaults.
const KindLook *lookOf(quint8 kind)
{
    for (const KindLook &look : kKinds)
        if (look.kind == kind)
            return &look;
    return nullptr;
}

} // namespace

QString TEditorMsg::KindText(quint8 kind)
{
    const KindLook *look = lookOf(kind);
    return look ? QString::fromUtf8(look->text) : QStringLiteral("Сообщение");
}

quint32 TEditorMsg::KindColor(quint8 kind)
{
    const KindLook *look = lookOf(kind);
    return look ? look->color : WinColor::clWindowText;
}

} // namespace chronika
