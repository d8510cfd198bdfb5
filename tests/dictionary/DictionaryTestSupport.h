#pragma once
// What the dictionary tests share: fixture paths and a deep compare of two dictionaries.

#include "dictionary/DictionaryInfoTexts.h"
#include "dictionary/TDictionary.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

inline QString dictionaryFixture(const char *name)
{
    return QStringLiteral(TEST_DATA_DIR "/dictionary/") + QLatin1String(name);
}

/// Every text, comment, object and sub-index, and the argument table.
inline void expectSameDictionary(const TDictionary &expected, const TDictionary &actual)
{
    for (const DictionaryInfoText &info : dictionaryInfoTexts())
        EXPECT_EQ(expected.*info.field, actual.*info.field) << info.key;
    EXPECT_EQ(expected.Comments, actual.Comments);
    EXPECT_EQ(expected.HasFormulas, actual.HasFormulas);
    EXPECT_TRUE(expected.ArgTable.IsEqual(actual.ArgTable));
    ASSERT_EQ(expected.IndexCount(), actual.IndexCount());
    for (int i = 0; i < expected.IndexCount(); ++i) {
        const TIndex &left = *expected.GetIndex(i);
        const TIndex &right = *actual.GetIndex(i);
        SCOPED_TRACE(QString::number(left.IndexNumber, 16).toStdString());
        EXPECT_EQ(left.IndexNumber, right.IndexNumber);
        EXPECT_EQ(left.Category, right.Category);
        EXPECT_EQ(left.UserText, right.UserText);
        EXPECT_TRUE(left.IsEqual(right));
        ASSERT_EQ(left.SubCount(), right.SubCount());
        for (int s = 0; s < left.SubCount(); ++s) {
            EXPECT_EQ(left.GetSub(s)->SubIndex, right.GetSub(s)->SubIndex);
            EXPECT_TRUE(left.GetSub(s)->IsEqual(*right.GetSub(s))) << "sub-index " << s;
        }
    }
}

/// What a dictionary reads back as after a save at 7 March 2011 09:05 under that name:
/// the same, with the save's time and file name.
inline void expectSavedAs(const TDictionary &source, const QString &fileName, TDictionary &expected)
{
    expected.Assign(source);
    for (int i = 0; i < source.IndexCount(); ++i)
        expected.GetIndex(i)->UserText = source.GetIndex(i)->UserText;
    expected.CreationTime = expected.ModificationTime = QStringLiteral("09:05AM");
    expected.CreationDate = expected.ModificationDate = QStringLiteral("03-07-2011");
    expected.FileName = fileName;
}
