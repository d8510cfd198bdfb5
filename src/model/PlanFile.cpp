/*
 * Converts a plan file's bytes to PlanFileContent and back through IniDocument, and keeps no state
 * between calls. parse reads the three [Plan] texts, then reads object sections numbered from 1
 * until the first absent number. write numbers the objects from 1 in vector order, which is the
 * numbering parse expects, so the objects come back in the order they were written.
 */
#include "model/PlanFile.h"

#include "platform/IniDocument.h"

namespace PlanFile {

namespace {

const QString kPlan = QStringLiteral("Plan");

QString objectSection(std::size_t number)
{
    return QStringLiteral("Object_") + QString::number(number);
}

} // namespace

PlanFileContent parse(const QByteArray &bytes)
{
    const IniDocument file = IniDocument::fromBytes(bytes);
    PlanFileContent content;
    content.name = file.readString(kPlan, QStringLiteral("Name"));
    content.image = file.readString(kPlan, QStringLiteral("Image"));
    content.description = file.readString(kPlan, QStringLiteral("Description"));
    // With Object_1, Object_2 and Object_4 present, the loop stops at 3, and Object_4 is never
    // read.
    for (std::size_t n = 1;; ++n) {
        const QString section = objectSection(n);
        if (!file.sectionExists(section))
            break;
        // X and Y become 0 when absent, and NodeDir and NodeFile are taken as written, without any
        // check.
        content.objects.push_back({QPoint(file.readInteger(section, QStringLiteral("X"), 0),
                                          file.readInteger(section, QStringLiteral("Y"), 0)),
                                   file.readString(section, QStringLiteral("NodeDir")),
                                   file.readString(section, QStringLiteral("NodeFile"))});
    }
    return content;
}

QByteArray write(const PlanFileContent &content)
{
    IniDocument file;
    file.writeString(kPlan, QStringLiteral("Name"), content.name);
    file.writeString(kPlan, QStringLiteral("Image"), content.image);
    file.writeString(kPlan, QStringLiteral("Description"), content.description);
    for (std::size_t i = 0; i < content.objects.size(); ++i) {
        const PlanFileObject &object = content.objects[i];
        // i + 1 starts the sections at Object_1, as parse expects; a gap would cut off every later
        // object.
        const QString section = objectSection(i + 1);
        file.writeInteger(section, QStringLiteral("X"), object.position.x());
        file.writeInteger(section, QStringLiteral("Y"), object.position.y());
        file.writeString(section, QStringLiteral("NodeDir"), object.nodeDir);
        file.writeString(section, QStringLiteral("NodeFile"), object.nodeFile);
    }
    return file.toBytes();
}

} // namespace PlanFile
