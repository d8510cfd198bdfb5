#pragma once
// A value or an error message with the place it refers to. The core libraries
// return these for bad files and silent devices; exceptions are not a control path.

#include "platform/BadResultAccess.h"

#include <QString>

#include <optional>
#include <utility>

struct ResultError
{
    QString message;
    QString where; ///< file, line, key or object the message is about; may be empty

    QString text() const { return where.isEmpty() ? message : where + QStringLiteral(": ") + message; }
};

template<typename T>
class Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(ResultError error) : m_error(std::move(error)) {}

    static Result failure(QString message, QString where = {})
    {
        return Result(ResultError{std::move(message), std::move(where)});
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    /// The value; a failed result throws BadResultAccess with its error text.
    const T &value() const & { return checkedValue(); }
    T &value() & { return checkedValue(); }
    T &&value() && { return std::move(checkedValue()); }
    const T &operator*() const { return checkedValue(); }
    const T *operator->() const { return &checkedValue(); }

    const ResultError &error() const { return m_error; }
    QString errorText() const { return m_error.text(); }

private:
    const T &checkedValue() const
    {
        if (!m_value)
            throw BadResultAccess(m_error.text());
        return *m_value;
    }
    T &checkedValue() { return const_cast<T &>(std::as_const(*this).checkedValue()); }

    std::optional<T> m_value;
    ResultError m_error;
};

/// Result without a value.
template<>
class Result<void>
{
public:
    Result() = default;
    Result(ResultError error) : m_failed(true), m_error(std::move(error)) {}

    static Result success() { return {}; }
    static Result failure(QString message, QString where = {})
    {
        return Result(ResultError{std::move(message), std::move(where)});
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const ResultError &error() const { return m_error; }
    QString errorText() const { return m_error.text(); }

private:
    bool m_failed = false;
    ResultError m_error;
};
