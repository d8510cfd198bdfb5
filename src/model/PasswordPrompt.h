#pragma once
// Asks the user for the password of a protected project ("Защита паролем").

#include <QString>

#include <optional>

class PasswordPrompt
{
public:
    virtual ~PasswordPrompt() = default;
    /// The typed password, or nothing when the user cancelled.
    virtual std::optional<QString> askPassword() = 0;
};
