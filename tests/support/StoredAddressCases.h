#pragma once
// The addresses a node file may store in [3000sub8] ParameterValue, as the tests of
// the model and of the designer run through them: the sound ones, by which a node is
// addressed, beside damaged ones, whose low 8 bits (300 is 44) or default (1) would
// name another device on the same line.

#include "platform/IniDocument.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

struct StoredAddressCase
{
    const char *name;
    std::optional<QString> text;   ///< the value in the file; none: the file has no such key
    std::optional<quint8> address; ///< the address it reads as; none: it gives no address
};

inline const std::vector<StoredAddressCase> &storedAddressCases()
{
    static const std::vector<StoredAddressCase> cases = {
        // Sound: decimal 0..255 and "0x" hex.
        {"hex 0x0A", QStringLiteral("0x0A"), 10},
        {"decimal 0", QStringLiteral("0"), 0},
        {"decimal 1", QStringLiteral("1"), 1},
        {"decimal 7", QStringLiteral("7"), 7},
        {"decimal 255", QStringLiteral("255"), 255},
        // Damaged: out of range, no number, no value.
        {"300", QStringLiteral("300"), std::nullopt},
        {"256", QStringLiteral("256"), std::nullopt},
        {"-1", QStringLiteral("-1"), std::nullopt},
        {"missing key", std::nullopt, std::nullopt},
        {"empty value", QString(), std::nullopt},
        {"abc", QStringLiteral("abc"), std::nullopt},
        {"0x1G", QStringLiteral("0x1G"), std::nullopt},
    };
    return cases;
}

/// Stores the text as the node file's address, or removes the key for none.
inline void storeAddressText(const QString &nodeFile, const std::optional<QString> &text)
{
    Result<IniDocument> read = IniDocument::fromFile(nodeFile);
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    IniDocument file = std::move(read).value();
    if (text)
        file.writeString(QStringLiteral("3000sub8"), QStringLiteral("ParameterValue"), *text);
    else
        file.deleteKey(QStringLiteral("3000sub8"), QStringLiteral("ParameterValue"));
    file.saveToFile(nodeFile);
}

/// The node file's address as it stands, none when the key is missing.
inline std::optional<QString> storedAddressText(const QString &nodeFile)
{
    const Result<IniDocument> read = IniDocument::fromFile(nodeFile);
    if (!read) {
        ADD_FAILURE() << read.errorText().toStdString();
        return std::nullopt;
    }
    if (!read->valueExists(QStringLiteral("3000sub8"), QStringLiteral("ParameterValue")))
        return std::nullopt;
    return read->readString(QStringLiteral("3000sub8"), QStringLiteral("ParameterValue"));
}
