// Grid-style files: numbered type sections up to the first gap, then the three fixed
// items, which exist even when the file does not.
#include "journal/TGridStyle.h"

#include "platform/Cp1251Codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr qint32 kBlack = 0;
// 16777215 is 0xFFFFFF, the white used when a colour is absent or not a number.
constexpr qint32 kWhite = 16777215;

class TGridStyleTest : public testing::Test
{
protected:
    // Writes the text CP1251-encoded under the exact name MainGridStyle.ini and returns its path;
    // EXPECT is used because gtest's ASSERT cannot be used in a function that returns a value.
    QString styleFile(const QString &text)
    {
        const QString path = m_folder.filePath(QStringLiteral("MainGridStyle.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp1251Codec::encode(text));
        return path;
    }

    QTemporaryDir m_folder;
};

// Type_1 and Type_2 are read, Type_4 is ignored because Type_3 is missing, and Ok, Error and
// Default follow as fixed items, giving five; 0x00FFFFFF parses as a colour while "красный" falls
// back to white.
TEST_F(TGridStyleTest, ReadsTypesUpToTheFirstGap_ThenOkErrorDefault)
{
    TGridStyle style(styleFile(QStringLiteral("[Type_1]\r\nType=Fire\r\nFont=0x00FFFFFF\r\nBack=255\r\n"
                                              "[Type_2]\r\nType=Failure\r\nBack=красный\r\n"
                                              "[Type_4]\r\nType=Lost\r\nBack=1\r\n"
                                              "[Error]\r\nFont=0xC0\r\n"
                                              "[Default]\r\nFont=7\r\nBack=8\r\n")));
    ASSERT_EQ(style.GetCount(), 5);
    const QStringList names{style.GetItemName(0), style.GetItemName(1), style.GetItemName(2),
                            style.GetItemName(3), style.GetItemName(4)};
    EXPECT_EQ(names, (QStringList{"Fire", "Failure", "Ok", "Error", "Default"}));

    struct Case
    {
        const char *name;
        qint32 font;
        qint32 back;
    };
    const Case cases[] = {
        {"Fire", 0xFFFFFF, 255},
        {"Failure", kBlack, kWhite}, // a colour that is no number takes the default
        {"Ok", kBlack, kWhite},      // a missing section takes the defaults
        {"Error", 0xC0, kWhite},
        {"Default", 7, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TGridStyleItem *item = style.FindItem(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Font, c.font);
        EXPECT_EQ(item->Back, c.back);
    }
    // Lost never became an item, so GetStyle falls back to the Default item; the lookup is
    // case-sensitive, so "fire" misses too.
    EXPECT_FALSE(style.HasStyle(QStringLiteral("Lost")));
    EXPECT_EQ(style.GetStyle(QStringLiteral("Lost")), style.FindItem(QStringLiteral("Default")));
    EXPECT_EQ(style.GetStyle(QStringLiteral("fire")), style.FindItem(QStringLiteral("Default")));
}

// Lookup by name takes the first match, so Type_1 named Ok (Back 1) hides the [Ok] section; an
// unknown name falls back to the fixed Default item (Back 4), not to Type_2, which is also named
// Default.
TEST_F(TGridStyleTest, TypeNamedLikeAFixedItem_WinsByComingFirst_WhileUnknownTypesGetTheDefaultSection)
{
    TGridStyle style(styleFile(QStringLiteral("[Type_1]\r\nType=Ok\r\nBack=1\r\n"
                                              "[Type_2]\r\nType=Default\r\nBack=2\r\n"
                                              "[Ok]\r\nBack=3\r\n[Default]\r\nBack=4\r\n")));
    EXPECT_EQ(style.GetStyle(QStringLiteral("Ok"))->Back, 1);
    EXPECT_EQ(style.GetStyle(QStringLiteral("Default"))->Back, 2);
    EXPECT_EQ(style.GetStyle(QStringLiteral("Other"))->Back, 4);
}

// With no file, only the three fixed items exist, all black on white, and the fallback for any
// name is item 2, Default.
TEST_F(TGridStyleTest, MissingFile_GivesBlackOnWhiteFixedItems)
{
    TGridStyle style(m_folder.filePath(QStringLiteral("none.ini")));
    ASSERT_EQ(style.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(style.GetItem(i)->Font, kBlack);
        EXPECT_EQ(style.GetItem(i)->Back, kWhite);
    }
    EXPECT_EQ(style.GetStyle(QStringLiteral("Fire")), style.GetItem(2));
}

TEST_F(TGridStyleTest, FileNameInOtherLetterCase_IsFound)
{
    // A data folder from Windows spelled the name otherwise: the event types were
    // found, the styles were not, and every row came out black on white.
    const QString written = styleFile(QStringLiteral("[Type_1]\r\nType=Fire\r\nBack=255\r\n"));
    // After the rename only the upper-case spelling exists on disk, yet the reader opened with the
    // mixed-case path still finds one type plus the three fixed items.
    ASSERT_TRUE(QFile::rename(written, m_folder.filePath(QStringLiteral("MAINGRIDSTYLE.INI"))));
    TGridStyle style(m_folder.filePath(QStringLiteral("MainGridStyle.ini")));
    ASSERT_EQ(style.GetCount(), 4);
    EXPECT_EQ(style.GetStyle(QStringLiteral("Fire"))->Back, 255);
}

} // namespace
