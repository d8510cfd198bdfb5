#pragma once
// Refuses typed or pasted text that Windows-1251 cannot hold, for the edits whose
// text goes into a file, a device request or a password: the character simply does
// not appear.

#include <QValidator>

class Cp1251Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
