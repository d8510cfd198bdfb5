/*
 * Checks Cp1251Codec, which maps each Windows-1251 byte to one character and back. The tests cover
 * a round trip of all 256 byte values, sample letters and signs, and what happens to characters
 * outside the code page.
 */
#include "platform/Cp1251Codec.h"

#include <gtest/gtest.h>

TEST(Cp1251Codec, EveryByte_SurvivesRoundTrip)
{
    // Every byte, unassigned ones included, decodes to exactly one character and encodes back to
    // itself.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Cp1251Codec::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1251Codec::encode(text), all);
    EXPECT_TRUE(Cp1251Codec::canEncode(text));
}

TEST(Cp1251Codec, KnownLetters_MapToTheirCodePoints)
{
    struct Row { unsigned char byte; char16_t unicode; };
    const Row rows[] = {
        {0x41, u'A'},   {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'}, {0xB8, u'ё'},
        {0xB9, u'№'},   {0x88, u'€'}, {0x96, u'–'}, {0xA0, 0x00A0},
        {0x98, 0x0098}, // unassigned in the code page: kept as U+0098
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.byte));
        const QString decoded = Cp1251Codec::decode(QByteArray(1, char(row.byte)));
        EXPECT_EQ(decoded, QString(QChar(row.unicode)));
        EXPECT_EQ(Cp1251Codec::encode(decoded), QByteArray(1, char(row.byte)));
    }
}

TEST(Cp1251Codec, CharacterOutsideCodePage_IsNotEncodable)
{
    // A single character outside the code page makes the whole text unencodable.
    EXPECT_FALSE(Cp1251Codec::canEncode(QStringLiteral("Привет ☺")));
    EXPECT_FALSE(Cp1251Codec::canEncode(QStringLiteral("ü")));
    EXPECT_TRUE(Cp1251Codec::canEncode(QStringLiteral("Пароль №1 «x»")));
    // A character outside the code page is encoded as '?'.
    EXPECT_EQ(Cp1251Codec::encode(QStringLiteral("a☺b")), QByteArray("a?b"));
}
