/*
 * Table tests for ZipEntryName. toRelativePath turns archive entry names into normalised relative
 * paths and refuses names that could leave the extraction folder. decode turns raw name bytes into
 * text.
 */
#include "platform/zip/ZipEntryName.h"

#include <gtest/gtest.h>

TEST(ZipEntryName, ToRelativePath_Table)
{
    struct Row { const char *name; const char *path; bool folder; };
    // Accepted names show the normalisation: backslashes become slashes, a trailing separator
    // marks a folder and is dropped, empty and "." segments vanish, and dots inside a segment
    // stay.
    const Row accepted[] = {
        {"project.ini", "project.ini", false},
        {"System_1/12.ini", "System_1/12.ini", false},
        {"System_1\\12.ini", "System_1/12.ini", false},   // Windows separators
        {"Plans/", "Plans", true},
        {"Templates\\Log\\", "Templates/Log", true},
        {"a//b/./c", "a/b/c", false},
        {"./x", "x", false},
        {"Шаблоны/датчик.ini", "Шаблоны/датчик.ini", false},
        {"..x/y..", "..x/y..", false},                      // dots inside a name are fine
        {".hidden", ".hidden", false},
    };
    for (const Row &row : accepted) {
        SCOPED_TRACE(row.name);
        const auto result = ZipEntryName::toRelativePath(QString::fromUtf8(row.name));
        ASSERT_TRUE(result.ok()) << result.errorText().toStdString();
        EXPECT_EQ(result->path, QString::fromUtf8(row.path));
        EXPECT_EQ(result->isFolder, row.folder);
    }

    // Refused names include empty or root-only names, absolute and UNC paths, drive letters with
    // or without a separator, any ".." segment (even one that would resolve inside), control
    // characters, and a colon stream suffix.
    const char *refused[] = {
        "", "/", "./", "/etc/passwd", "\\etc\\passwd", "\\\\server\\share\\x", "C:\\x", "C:x",
        "..", "../x", "a/../../x", "a/../b", "a\\..\\b", "x/..", "a\tb", "a\nb", "file.txt:stream",
    };
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        const auto result = ZipEntryName::toRelativePath(QString::fromUtf8(name));
        // The path is printed only when the expectation fails, that is, when a name was wrongly
        // accepted and a path therefore exists.
        EXPECT_FALSE(result.ok()) << result->path.toStdString();
    }
}

TEST(ZipEntryName, Decode_Utf8ElseDosCyrillic)
{
    // Plain ASCII and valid UTF-8 decode as themselves. Only bytes that are not valid UTF-8 fall
    // back to the DOS Cyrillic code page.
    EXPECT_EQ(ZipEntryName::decode("plain/name.ini"), QStringLiteral("plain/name.ini"));
    EXPECT_EQ(ZipEntryName::decode(QStringLiteral("План.jpg").toUtf8()), QStringLiteral("План.jpg"));
    // "План" in code page 866: 8F AB A0 AD; "ёЁ" F1 F0.
    EXPECT_EQ(ZipEntryName::decode(QByteArray("\x8F\xAB\xA0\xAD\xF1\xF0.jpg")), QStringLiteral("ПланёЁ.jpg"));
}
