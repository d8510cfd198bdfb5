#pragma once
// The application's style for a line edit that masks with a character of its own:
// a password cell's editor shows that cell's PasswordChar, not the style's bullet.

#include <QProxyStyle>

class PasswordCharStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit PasswordCharStyle(QObject *parent);

    void setPasswordChar(QChar ch) { m_passwordChar = ch; }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

private:
    QChar m_passwordChar;
};
