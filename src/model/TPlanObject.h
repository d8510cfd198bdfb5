#pragma once
// A device placed on a floor plan: where its picture is centred, in pixels of the
// plan picture (X to the right, Y downwards), and the node it shows. The node is not
// owned; it is null when the plan file named a node the network does not hold, and
// such an object is neither drawn nor hit.

#include "model/Canvas.h"

#include <QPoint>

class TAddrNode;

class TPlanObject
{
public:
    TPlanObject(TAddrNode *node, QPoint position) : Position(position), Node(node) {}

    /// Where the node's picture lies in the view: its own size, centred on the mapped
    /// position (the odd pixel right and below), clamped to the 32-bit range. Empty, and so never hit, for a node
    /// whose IconIndex has no bitmap.
    CanvasRect GetIconRect(int pictureWidth, int pictureHeight, const CanvasRect &view) const;

    /// Paints the node with its bitmap into its icon rectangle. Anything that goes
    /// wrong while drawing this object is dropped, so the other objects still appear.
    void Draw(Canvas &canvas, int pictureWidth, int pictureHeight, const CanvasRect &view, bool blink) const;

    QPoint Position;
    TAddrNode *Node;
};

// Mapping between points of the plan picture (pictureWidth x pictureHeight) and the
// view rectangle it is stretched into: the product is formed before the division,
// which truncates toward zero, in 64 bits; a point outside the view stays outside,
// and only a result beyond the 32-bit range is clamped to it (coordinates come from
// plan files). A picture or view without area maps everything to the origin of the
// other side.
QPoint ImageToViewPoint(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view);
QPoint ViewToImagePoint(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view);
