/*
 * Builds and reads the MIME data of the designer's drags. forNodes and forTemplate pack the
 * current process id, and for a template its section name. sourceOf and templateOf accept the data
 * only when its first line matches this process's id, and templateOf then looks the section up
 * across every class of the catalogue.
 */
#include "designer/DragMime.h"

#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"

#include <QCoreApplication>
#include <QMimeData>

#include <optional>

namespace DragMime {

namespace {

// Payload: the process id, a line feed, then the template's section name (palette only).
QByteArray payload(const QString &section = {})
{
    // Example: process 4120 dragging section X gives 4120, a line feed, then X; a nodes drag ends
    // right after the line feed.
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + section.toUtf8();
}

/// The part after the process id when the drag is ours, else nothing.
std::optional<QString> ownPayload(const QMimeData *data, const QString &type)
{
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = data->data(type);
    const qsizetype lineEnd = bytes.indexOf('\n');
    // If there is no line feed or the id belongs to another process, the data is not ours,
    // whatever its MIME type.
    if (lineEnd < 0 || bytes.left(lineEnd) != QByteArray::number(QCoreApplication::applicationPid()))
        return std::nullopt;
    return QString::fromUtf8(bytes.mid(lineEnd + 1));
}

} // namespace

QMimeData *forNodes()
{
    auto *data = new QMimeData;
    data->setData(kNodesType, payload());
    return data;
}

QMimeData *forTemplate(const TNodeTypeData &type)
{
    auto *data = new QMimeData;
    data->setData(kTemplateType, payload(type.SectionName));
    return data;
}

DragSource sourceOf(const QMimeData *data)
{
    // The template type is checked first, so data from this process that carries both formats
    // counts as a palette drag.
    if (ownPayload(data, kTemplateType))
        return DragSource::Palette;
    if (ownPayload(data, kNodesType))
        return DragSource::StructureList;
    return DragSource::Other;
}

TNodeTypeData *templateOf(const QMimeData *data, const TNodesClasses &classes)
{
    const auto section = ownPayload(data, kTemplateType);
    // An empty section, which is what a nodes payload carries, names no template.
    if (!section || section->isEmpty())
        return nullptr;
    // The first type in class order whose section matches wins.
    for (int position = 0; position < TNodesClasses::ClassCount(); ++position)
        for (TNodeTypeData *type : *classes.GetClassTypes(position))
            if (type->SectionName == *section)
                return type;
    return nullptr;
}

} // namespace DragMime
