/*
 * Fills the bus unit's own state list. Each failure in the table takes the kind Failure and a
 * restore text built from its caption. These are followed by four states that have no restore
 * text.
 */
#include "model/TBusUnitState.h"

TBusUnitState::TBusUnitState(TAddrNode *owner, const QString &name) : TStateContainer(owner, name)
{
    const QString none;
    // Each row holds a key and a caption. Keys are read as Latin-1 and captions as UTF-8, because
    // the captions are Cyrillic.
    const char *failures[][2] = {
        {"Communication_Flr", "Неисправность связи"},
        {"Power_Flr", "Неисправность питания"},
        {"Ground3_Flr", "Неисправность выхода"},
        {"Ground4_Flr", "Неисправность входа"},
        {"Measurement_Flr", "Неисправность измерений"},
        {"System_Flr", "Системная ошибка"},
        {"External_Flr", "Внешняя ошибка"},
        {"ResPwr_Flr", "Неисправность резервного питания"},
    };
    for (const auto &failure : failures) {
        const QString caption = QString::fromUtf8(failure[1]);
        addItem(QString::fromLatin1(failure[0]), "Failure", caption, standardRestore(caption));
    }
    addItem("Disconnect", "Disconnect", "Отключен", none);
    addItem("Lost", "Lost", "Утерян", none);
    // Absent shares the kind Lost with the Lost entry, so a query for that kind covers both.
    addItem("Absent", "Lost", "Отсутствует", none);
    addItem("NotResponse", "NotResponse", "Не отвечает", none);
}
