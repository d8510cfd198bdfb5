// The head of the designer's reports: a Windows-1251 page that the report's body lines
// continue, so it opens the document up to and including its head and no further.
#include "BuiltTemplateSet.h"

#include "platform/Cp1251Codec.h"

namespace {

class ReportHeadTest : public BuiltTemplateSet
{
};

TEST_F(ReportHeadTest, OpensTheDocumentUpToItsHead_InWindows1251)
{
    ASSERT_NO_FATAL_FAILURE(unpackTemplates());
    ASSERT_TRUE(holdsExactName(templates(), QStringLiteral("report_head.html")));
    const QByteArray bytes = readFile(templates() + QStringLiteral("report_head.html"));
    const QString head = Cp1251Codec::decode(bytes);

    EXPECT_TRUE(head.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(head.contains(QStringLiteral("charset=windows-1251")));
    EXPECT_TRUE(head.contains(QStringLiteral("<title>Отчет АСПС</title>")));
    EXPECT_TRUE(head.trimmed().endsWith(QStringLiteral("</head>")));
    EXPECT_FALSE(head.contains(QStringLiteral("<body"), Qt::CaseInsensitive));
    EXPECT_EQ(head.count(QStringLiteral("<head>")), 1);
    // The body lines follow on a line of their own.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

} // namespace
