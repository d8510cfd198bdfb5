#pragma once
// The one exception type of the programs: an operation that the system reports in
// its exception box throws this with the text the user reads.

#include <QString>

#include <stdexcept>

class SystemError : public std::runtime_error
{
public:
    explicit SystemError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const { return m_text; }

    /// What the user reads for any exception: a SystemError's own text, otherwise
    /// the exception's what().
    static QString textOf(const std::exception &error)
    {
        if (const auto *system = dynamic_cast<const SystemError *>(&error))
            return system->text();
        return QString::fromLocal8Bit(error.what());
    }

private:
    QString m_text;
};
