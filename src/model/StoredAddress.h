#pragma once
// A node's address as its node file stores it, [3000sub8] ParameterValue, which the
// designer writes in decimal. It reads when it is a number from 0 to 255, decimal or
// "0x" hex ("10", "0x0A"). A file edited by hand may hold 300, -1, "abc", an empty
// value or no key at all: the low 8 bits (44) or the default 1 would name another
// device on the same line, so such a node has no address until the user gives it
// one, and its file keeps what it held.

#include <QString>

#include <optional>

class IniDocument;

struct StoredAddress
{
    /// The 8-bit field every node has: the address, else the low 8 bits of the number
    /// the file holds, else 1. Without `readable` it names no device.
    quint8 value = 1;
    bool readable = true;
    /// What the file holds where no address reads; none when it has no such key.
    std::optional<QString> unreadText;

    static StoredAddress read(const IniDocument &file);
    /// What the file holds in place of an address, as the user reads it: "в файле
    /// «300»", "в файле «»", "в файле адреса нет".
    QString unreadDescription() const;
};
