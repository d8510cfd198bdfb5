#include "model/PlanFile.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(PlanFile, HandEditedFile_ReadsLikeTheDesigner)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/planfile/hand-edited.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlanFileContent content = PlanFile::parse(file.readAll());
    EXPECT_EQ(content.name, QStringLiteral("Склад"));
    EXPECT_EQ(content.image, "pic.BMP");
    EXPECT_EQ(content.description, "");
    // Object_3 is missing, so Object_4 is never read; "0x10" is 16, "abc" is 0; a
    // section without keys gives 0 and empty names.
    const std::vector<PlanFileObject> expected{
        {{16, 0}, "System_1\\", "111.ini"},
        {{7, 0}, "", ""},
    };
    EXPECT_EQ(content.objects, expected);
}

TEST(PlanFile, Write_ReadsBackTheSame)
{
    const PlanFileContent content{QStringLiteral("План"), "1.jpg", "", {{{-1, 2147483647}, "System_1\\", "2.ini"}}};
    EXPECT_EQ(PlanFile::parse(PlanFile::write(content)), content);
    EXPECT_EQ(PlanFile::parse({}), PlanFileContent{});
}
