/*
 * Writes a controller's HTML report. bodyLines walks the controller, its children and, by mode,
 * their devices, and AddNodeReport turns each node's loaded node file into a nested list fragment.
 * write then puts the template head's bytes in front of the encoded body. A node file that fails
 * to load aborts the whole body, and the target is replaced only by a committed save.
 */
#include "designer/SystemReport.h"

#include "designer/NodeTexts.h"
#include "dictionary/TDictionary.h"
#include "dictionary/TIndex.h"
#include "dictionary/TSub.h"
#include "model/TAddrNodeContainer.h"
#include "model/TParentAddrNode.h"
#include "platform/Cp1251Codec.h"
#include "platform/Paths.h"

#include <QSaveFile>

namespace {

// Objects of the device's own parameters; communication and standard objects stay out.
constexpr quint16 kFirstListedIndex = 0x2000;
constexpr quint16 kLastListedIndex = 0x5FFF;

QString escaped(const QString &text)
{
    // Qt's escaping turns <, > and & into entities, so names and values cannot open tags in the
    // page.
    return text.toHtmlEscaped();
}

QString property(const QString &label)
{
    // The label gets a blank on each side; the first property in a header drops the leading one
    // with mid(1).
    return QStringLiteral(" <strong class=\"property\">") + label + QStringLiteral("</strong> ");
}

QString header(const TAddrNode &node, const QString &fileName)
{
    // The link opened here stays open; AddNodeReport closes it with the </a> after the header.
    QString text = QStringLiteral("<a href=\"#") + escaped(fileName) + QStringLiteral("\"><strong class=\"name\">") +
                   escaped(node.Name()) + QStringLiteral("</strong> : <strong class=\"properties\">") +
                   property(QStringLiteral("адрес:")).mid(1) + NodeTexts::address(node) + u';' +
                   property(QStringLiteral("тип:")) + escaped(node.TypeName()) + u';';
    const auto *parent = dynamic_cast<const TParentAddrNode *>(&node);
    // Counts show only when the class name matches and the node has children. A controller counts
    // all its children; a bus unit counts its detectors and its input/output units separately.
    if (node.ClassName() == u"TController" && parent)
        text += property(QStringLiteral("шлейфов:")) + QString::number(parent->Children()->Count()) + u';';
    if (node.ClassName() == u"TBusUnit" && parent)
        text += property(QStringLiteral("извещателей:")) +
                QString::number(parent->Children()->CountOfClass(QStringLiteral("TDetector"))) + u';' +
                property(QStringLiteral("блоков ввода-вывода:")) +
                QString::number(parent->Children()->CountOfClass(QStringLiteral("TIOUnit"))) + u';';
    // A node with several zones gets the plural label.
    if (node.HasZone())
        text += property(node.HasZones() ? QStringLiteral("зоны:") : QStringLiteral("зона:")) +
                escaped(node.GetZonesText()) + u';';
    // Closed before the link: left open, a browser carries it over the node's list and
    // every node after it, and the head's script finds no list to fold under the node.
    return text + QStringLiteral("</strong>");
}

void addObject(const TIndex &object, const QString &fileName, QStringList &lines)
{
    // An object without sub-entries takes one line with its name, user text and value.
    if (object.SubCount() == 0) {
        lines << QStringLiteral("\t\t<li><span><treenode><strong>") + escaped(object.ParameterName) + u':' +
                     escaped(object.UserText) + QStringLiteral("</strong> = ") + escaped(object.ParameterValue) +
                     QStringLiteral("</treenode></span></li>");
        return;
    }
    // An object with sub-entries gets an anchor made of the file name and its decimal index,
    // followed by a nested list. For example, index 0x2001 of file f gives "#f_8193".
    lines << QStringLiteral("\t\t<li><span><treenode><a href=\"#") + escaped(fileName) + u'_' +
                 QString::number(object.IndexNumber) + QStringLiteral("\"><strong>") +
                 escaped(object.ParameterName) + QStringLiteral("</strong></a></treenode></span></li>");
    lines << QStringLiteral("\t\t<ul>");
    for (int i = 0; i < object.SubCount(); ++i) {
        const TSub *sub = object.GetSub(i);
        // Sub-entries that are hidden, or that have sub-index 0 or 255, are left out.
        if (sub->Hidden || sub->SubIndex == 0 || sub->SubIndex == 255)
            continue;
        lines << QStringLiteral("\t\t\t<li><span><treenode><strong>") + escaped(sub->ParameterName) +
                     QStringLiteral("</strong> = ") + escaped(sub->ParameterValue) +
                     QStringLiteral("</treenode></span></li>");
    }
    lines << QStringLiteral("\t\t</ul>");
}

} // namespace

QString SystemReport::headPath()
{
    return Paths::workingFolder() + QStringLiteral("Templates/report_head.html");
}

Result<void> SystemReport::AddNodeReport(const TAddrNode &node, QStringList &lines)
{
    // The file is loaded before anything is appended, so a failed load leaves `lines` untouched.
    TDictionary dictionary;
    const Result<void> loaded = dictionary.LoadFromFile(node.FileName());
    if (!loaded)
        return loaded;
    const QString fileName = Paths::fileNamePart(node.FileName());
    // The div's class carries the node's level, for example level_2.
    lines << QStringLiteral("<div class=\"level_") + QString::number(node.Level()) + QStringLiteral("\">");
    lines << QStringLiteral("<ul>") << QStringLiteral("<li>");
    lines << QStringLiteral("<span><treenode><h4>") + header(node, fileName) + QStringLiteral("</a></h4></treenode></span>");
    if (dictionary.IndexCount() > 0) {
        lines << QStringLiteral("\t<ul>");
        for (int i = 0; i < dictionary.IndexCount(); ++i) {
            const TIndex *object = dictionary.GetIndex(i);
            // Only visible objects in the device-parameter range are listed. When none qualify,
            // the inner list stays empty.
            if (!object->Hidden && object->IndexNumber >= kFirstListedIndex && object->IndexNumber <= kLastListedIndex)
                addObject(*object, fileName, lines);
        }
        lines << QStringLiteral("\t</ul>");
    }
    lines << QStringLiteral("</li>") << QStringLiteral("</ul>") << QStringLiteral("</div>");
    return Result<void>::success();
}

Result<QStringList> SystemReport::bodyLines(const TAddrNode &controller, int mode)
{
    QStringList lines{QStringLiteral("<body>"), QStringLiteral("<h2>Отчет</h2>"),
                      QStringLiteral("<div id=\"multi-tree\">")};
    // The `added &&` in each loop condition stops the walk at the first node whose file fails. A
    // failed controller file skips all children.
    Result<void> added = AddNodeReport(controller, lines);
    if (const auto *parent = dynamic_cast<const TParentAddrNode *>(&controller)) {
        for (int i = 0; added && i < parent->Children()->Count(); ++i) {
            const TAddrNode *child = parent->Children()->Items(i);
            added = AddNodeReport(*child, lines);
            const auto *busUnit = dynamic_cast<const TParentAddrNode *>(child);
            for (int j = 0; added && busUnit && j < busUnit->Children()->Count(); ++j) {
                const TAddrNode *device = busUnit->Children()->Items(j);
                // A device whose file gives no address may be one above 128: it is listed.
                if (mode == SystemMode || !device->addressRead() || device->Address() > 128)
                    added = AddNodeReport(*device, lines);
            }
        }
    }
    // The lines gathered so far are dropped; only the error text is returned.
    if (!added)
        return Result<QStringList>::failure(added.errorText());
    lines << QStringLiteral("</div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

Result<void> SystemReport::write(const TAddrNode &controller, const QString &target, int mode)
{
    // The body is built first, so a node file that cannot be read fails before the head is read.
    const Result<QStringList> body = bodyLines(controller, mode);
    if (!body)
        return Result<void>::failure(body.errorText());
    const Result<std::optional<QByteArray>> head = Paths::readFile(headPath());
    if (!head)
        return Result<void>::failure(head.errorText());
    // An empty optional means the head file is absent; the failure carries its path.
    if (!*head)
        return Result<void>::failure(QStringLiteral("no report head"), headPath());
    QByteArray bytes = **head;
    // The head's bytes go in unchanged, while each body line is encoded to Windows-1251 and ends
    // in CR LF.
    for (const QString &line : *body)
        bytes += Cp1251Codec::encode(line) + "\r\n";
    // The report the user chose to overwrite goes only when the new one is complete.
    QSaveFile file(target);
    // A short write counts as a failure. Without commit, QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Result<void>::failure(QStringLiteral("cannot write ") + target + QStringLiteral(": ") +
                                     file.errorString());
    return Result<void>::success();
}
