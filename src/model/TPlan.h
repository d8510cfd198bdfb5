#pragma once
// A floor plan: a picture of a building's floor with the devices placed on it, in
// drawing order (the last one lies on top). It lives in tmpprjct/Plans as two files,
// the copy of its picture and its plan file (see PlanFile.h), both named by time
// stamps; the plan owns both and deletes them when it is freed. Changes reach the
// plan file at the next Save.

#include "model/TPlanObject.h"
#include "containers/TmplVectorContainer.h"

#include <QString>

class TNetwork;

class TPlan : public TmplVectorContainer<TPlanObject>
{
public:
    /// A new plan with a copy of the picture and its plan file written. Throws
    /// SystemError when the picture cannot be copied or the plan file written; then
    /// nothing is left behind in Plans.
    static TPlan *Create(const QString &name, const QString &pictureFile, const QString &description);

    /// The plan of a plan file in Plans, its devices looked up in the network (null:
    /// none is found). A missing file gives an empty plan; a picture name that is no
    /// plain file name counts as no picture. Null when `planFile` itself is no plain
    /// file name or the file is there but cannot be read: such a plan is not loaded
    /// at all, so that no save writes an empty plan over it.
    static TPlan *CreateFromFile(const QString &planFile, const TNetwork *network);

    /// Deletes the picture and the plan file, then frees the objects.
    ~TPlan() override;

    /// Writes the plan file afresh. Objects whose node is gone are left out. Throws
    /// SystemError when the file cannot be written.
    void Save() const;

    void Draw(Canvas &canvas, int pictureWidth, int pictureHeight, const CanvasRect &view, bool blink) const;
    /// The topmost object with a node whose icon rectangle holds the view point; null
    /// when there is none.
    TPlanObject *GetObjectAt(QPoint viewPoint, int pictureWidth, int pictureHeight, const CanvasRect &view) const;
    /// Moves the object to the end of the list: drawn last, on top.
    void BringToFront(TPlanObject *object);
    /// Moves the object to the front of the list: drawn first, below all others.
    void SendToBack(TPlanObject *object);

    /// Replaces the picture with a copy of `pictureFile`. The copy is made first; the
    /// old picture goes only once it exists. Devices beyond the new size move onto its
    /// edge (X = width, Y = height); a size that is not positive moves nobody. Throws
    /// SystemError when no copy can be made; the plan then keeps its picture.
    void SetImage(const QString &pictureFile, int pictureHeight, int pictureWidth);

    /// Removes and frees every object of that node or of a node below it.
    void RemoveNodeObjects(const TAddrNode *node);

    QString Name;
    QString Image;       ///< the picture's file name in Plans
    QString Description;
    QString PlanFile;    ///< the plan file's name in Plans

private:
    TPlan() = default;
};
