/*
 * A proxy over a style made by the name of the application's current style; it answers the
 * password-character hint with the set character and defers to that style while none is set.
 */
#include "controls/PasswordCharStyle.h"

#include <QApplication>

PasswordCharStyle::PasswordCharStyle(QObject *parent)
    : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

int PasswordCharStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter && !m_passwordChar.isNull())
        return m_passwordChar.unicode();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
