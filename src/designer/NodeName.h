#pragma once
// Node names as the node file keeps them: at most 32 characters of Windows-1251.
// A longer name would be cut when the node is read back, so every name is cut
// when it is made.

#include <QString>

namespace NodeName {

constexpr int kMaxLength = 32;

/// The first 32 characters.
inline QString fit(const QString &name)
{
    return name.left(kMaxLength);
}

/// Whether every character can be written to a node file.
bool isWritable(const QString &name);

} // namespace NodeName
