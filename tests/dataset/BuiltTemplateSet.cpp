/*
 * Makes sure the working folder exists, then extracts the program folder's templates.zip into it,
 * failing with the extractor's error text.
 */
#include "BuiltTemplateSet.h"

#include "platform/zip/ZipExtractor.h"

void BuiltTemplateSet::unpackTemplates()
{
    ASSERT_TRUE(EnsureDirectory(Paths::workingFolder()));
    const auto unpacked = ZipExtractor().extractAll(programFolder() + QStringLiteral("templates.zip"), Paths::workingFolder());
    ASSERT_TRUE(unpacked.ok()) << qPrintable(unpacked.errorText());
}
