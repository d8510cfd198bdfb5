// What the archive holds, file by file: names in ASCII, so that they survive any file
// system and zip reader, and text in Windows-1251 with CR LF, as the programs read it.
#include "BuiltTemplateSet.h"

#include <QDirIterator>
#include <QStringDecoder>

#include <algorithm>

namespace {

class TemplateArchiveTest : public BuiltTemplateSet
{
};

TEST_F(TemplateArchiveTest, NamesAreAscii_AndTextIsWindows1251WithCrLf)
{
    ASSERT_NO_FATAL_FAILURE(unpackTemplates());
    int textFiles = 0;
    for (const QString &folder : {templates(), builtProgramFolder() + QStringLiteral("Data/")}) {
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString name = files.fileName();
            SCOPED_TRACE(qPrintable(path));
            for (const QChar ch : name)
                EXPECT_LT(ch.unicode(), 0x80);
            if (!name.endsWith(QLatin1String(".ini")) && !name.endsWith(QLatin1String(".eds"))
                && !name.endsWith(QLatin1String(".html")))
                continue;
            ++textFiles;
            const QByteArray bytes = readFile(path);
            // Russian text in UTF-8 would decode without error; in Windows-1251 it does not.
            if (std::any_of(bytes.begin(), bytes.end(), [](char byte) { return byte & 0x80; })) {
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString decoded = utf8.decode(bytes);
                EXPECT_TRUE(utf8.hasError()) << "UTF-8 text";
            }
            EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "a line without CR";
        }
    }
    EXPECT_GT(textFiles, 15);
}

} // namespace
