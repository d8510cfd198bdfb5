/*
 * Loads, saves and edits floor plans kept in the Plans folder of the working folder. Create copies
 * the picture, picks a free time-stamp name for the plan file and writes it. CreateFromFile parses
 * a plan file and resolves each object's node by folder and file name, searching the network down
 * through controllers, bus units and devices. The object list order is the drawing order: Draw
 * walks it forwards, GetObjectAt backwards so the topmost hit wins, and BringToFront and
 * SendToBack reorder by extracting and reinserting. Edits reach disk only through Save, and the
 * destructor removes both files.
 */
#include "model/TPlan.h"

#include "model/FileHelpers.h"
#include "model/PlanFile.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "model/TAddrNode.h"
#include "model/TNetwork.h"
#include "model/TParentAddrNode.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

namespace {

// Ends in a slash, so file names are appended directly.
QString plansFolder()
{
    return Paths::workingFolder() + QStringLiteral("Plans/");
}

/// Copies the picture into Plans under a new time-stamp name and returns that name.
QString copyPicture(const QString &pictureFile)
{
    // An empty name is how the copy helper reports failure.
    const QString name = copyUnderTimeStampName(pictureFile, plansFolder());
    if (name.isEmpty())
        throw SystemError(QStringLiteral("Невозможно скопировать рисунок плана %1").arg(pictureFile));
    return name;
}

// Only the file-name part of the node's file is compared, since plan files store just that part
// beside the folder.
bool isNamed(const TAddrNode *node, const QString &nodeFile)
{
    return Paths::fileNamePart(node->FileName()) == nodeFile;
}

// Null for nodes without children, which stops the search at that level.
const TAddrNodeContainer *childrenOf(const TAddrNode *node)
{
    const auto *parent = dynamic_cast<const TParentAddrNode *>(node);
    return parent ? parent->Children() : nullptr;
}

/// The node of a plan object: among the controllers whose folder is exactly
/// `nodeDir`, the controller itself, then each bus unit followed by its devices.
TAddrNode *findNode(const TNetwork *network, const QString &nodeDir, const QString &nodeFile)
{
    // Without a network every object is created with a null node.
    if (!network)
        return nullptr;
    // Only controllers in exactly `nodeDir` are searched; when several nodes match, the first
    // found in this order wins.
    for (TAddrNode *controller : *network) {
        if (controller->GetNodeDir() != nodeDir)
            continue;
        if (isNamed(controller, nodeFile))
            return controller;
        const TAddrNodeContainer *busUnits = childrenOf(controller);
        if (!busUnits)
            continue;
        for (TAddrNode *busUnit : *busUnits) {
            if (isNamed(busUnit, nodeFile))
                return busUnit;
            if (const TAddrNodeContainer *devices = childrenOf(busUnit))
                for (TAddrNode *device : *devices)
                    if (isNamed(device, nodeFile))
                        return device;
        }
    }
    return nullptr;
}

// Walks up the Parent chain. A null node gives false, so objects without a node are never picked
// by RemoveNodeObjects.
bool isBelowOrSelf(const TAddrNode *node, const TAddrNode *ancestor)
{
    for (; node; node = node->Parent())
        if (node == ancestor)
            return true;
    return false;
}

} // namespace

TPlan *TPlan::Create(const QString &name, const QString &pictureFile, const QString &description)
{
    // Held in a unique_ptr so that a throw below frees the plan, whose destructor then removes the
    // picture copy already made.
    std::unique_ptr<TPlan> plan(new TPlan);
    plan->Name = name;
    plan->Description = description;
    plan->Image = copyPicture(pictureFile);
    // Taken after the copy, so that it differs from the picture's stamp.
    for (int attempt = 0; attempt < kMaxNameAttempts && plan->PlanFile.isEmpty(); ++attempt) {
        const QString planFile = MakeTimeStampName() + QStringLiteral(".ini");
        if (!QFile::exists(plansFolder() + planFile))
            plan->PlanFile = planFile;
    }
    if (plan->PlanFile.isEmpty())
        throw SystemError(QStringLiteral("Невозможно создать файл плана в %1").arg(plansFolder()));
    // A throw here frees the plan as well, taking its files with it.
    plan->Save();
    // The caller owns the plan from here on.
    return plan.release();
}

TPlan *TPlan::CreateFromFile(const QString &planFile, const TNetwork *network)
{
    if (!Paths::isPlainFileName(planFile))
        return nullptr;
    // An error result means the file is there but unreadable; an empty optional means it is
    // missing.
    const Result<std::optional<QByteArray>> bytes = Paths::readFile(plansFolder() + planFile);
    if (!bytes)
        return nullptr;
    // A missing file parses as empty content, giving a plan with no name, picture or objects.
    const PlanFileContent content = PlanFile::parse(bytes->value_or(QByteArray()));

    std::unique_ptr<TPlan> plan(new TPlan);
    plan->PlanFile = planFile;
    plan->Name = content.name;
    plan->Image = Paths::isPlainFileName(content.image) ? content.image : QString();
    plan->Description = content.description;
    for (const PlanFileObject &object : content.objects)
        plan->Add(new TPlanObject(findNode(network, object.nodeDir, object.nodeFile), object.position));
    return plan.release();
}

TPlan::~TPlan()
{
    // Files go before the base container frees the objects.
    removePlainFile(plansFolder(), Image);
    removePlainFile(plansFolder(), PlanFile);
}

void TPlan::Save() const
{
    if (!Paths::isPlainFileName(PlanFile))
        throw SystemError(QStringLiteral("Неверное имя файла плана %1").arg(PlanFile));
    // Objects are written in list order, so a reload keeps the drawing order.
    PlanFileContent content{Name, Image, Description, {}};
    for (const TPlanObject *object : *this) {
        // A device that is gone has no folder or file to name; a later load would
        // find nothing anyway.
        if (!object->Node)
            continue;
        content.objects.push_back(
            {object->Position, object->Node->GetNodeDir(), Paths::fileNamePart(object->Node->FileName())});
    }
    const QString path = plansFolder() + PlanFile;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old plan file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(PlanFile::write(content)) < 0 || !file.commit())
        throw SystemError(QStringLiteral("Невозможно записать файл плана %1").arg(path));
}

void TPlan::Draw(Canvas &canvas, int pictureWidth, int pictureHeight, const CanvasRect &view, bool blink) const
{
    for (const TPlanObject *object : *this)
        object->Draw(canvas, pictureWidth, pictureHeight, view, blink);
}

TPlanObject *TPlan::GetObjectAt(QPoint viewPoint, int pictureWidth, int pictureHeight, const CanvasRect &view) const
{
    // From the end: the last object drawn lies on top, so the first hit found is the topmost.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        TPlanObject *object = *it;
        if (!object->Node)
            continue;
        const CanvasRect rect = object->GetIconRect(pictureWidth, pictureHeight, view);
        // Half-open bounds: the right and bottom edges are outside, and a rectangle of zero size
        // is never hit.
        if (rect.left <= viewPoint.x() && viewPoint.x() < rect.right && rect.top <= viewPoint.y()
            && viewPoint.y() < rect.bottom)
            return object;
    }
    return nullptr;
}

void TPlan::BringToFront(TPlanObject *object)
{
    // An object not in the list is left alone; otherwise it is appended, to be drawn last.
    if (extract(object))
        Add(object);
}

void TPlan::SendToBack(TPlanObject *object)
{
    // Reinserted ahead of the current first object.
    if (extract(object))
        Add(object, First());
}

void TPlan::SetImage(const QString &pictureFile, int pictureHeight, int pictureWidth)
{
    // If the copy throws, Image and the old file are untouched.
    const QString copy = copyPicture(pictureFile);
    const QString old = Image;
    Image = copy;
    // Guards against deleting the file that Image now names.
    if (old != copy)
        removePlainFile(plansFolder(), old);
    // A picture that did not load has no size; pulling every device to (0, 0) would
    // lose all placements.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    for (TPlanObject *object : *this) {
        // Only coordinates beyond the size move: with width 800, (950, 300) becomes (800, 300)
        // while (-5, 300) stays.
        if (object->Position.x() > pictureWidth)
            object->Position.setX(pictureWidth);
        if (object->Position.y() > pictureHeight)
            object->Position.setY(pictureHeight);
    }
}

void TPlan::RemoveNodeObjects(const TAddrNode *node)
{
    // Collected first, because removing while iterating the same list would disturb the iteration.
    std::vector<TPlanObject *> doomed;
    for (TPlanObject *object : *this)
        if (isBelowOrSelf(object->Node, node))
            doomed.push_back(object);
    for (TPlanObject *object : doomed)
        Remove(object);
}
