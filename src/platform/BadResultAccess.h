#pragma once
// What a failed Result throws when its value is asked for: the caller skipped the
// check, a programming error. The message carries the result's own error text, so
// a test that forgot to check fails readably instead of reading an empty value.

#include <QString>

#include <stdexcept>

class BadResultAccess : public std::logic_error
{
public:
    explicit BadResultAccess(const QString &errorText)
        : std::logic_error(("value of a failed result: " + errorText).toStdString())
    {
    }
};
