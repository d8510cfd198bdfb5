#pragma once
// The HTML report of a controller: the page head that the project's templates
// supply (report_head.html, which opens the document up to its head section),
// followed by one fragment per node with its identity and the visible parameters of
// its node file. The system report lists the controller, its bus units and all their
// devices; the formula report lists of the devices only those above address 128.
// Every name and value is escaped; the file is Windows-1251 with CR LF.

#include "platform/Result.h"

#include <QString>
#include <QStringList>

class TAddrNode;

class SystemReport
{
public:
    enum Mode { SystemMode = 1, FormulaMode = 2 };

    /// Appends the node's fragment; fails when its node file cannot be read.
    static Result<void> AddNodeReport(const TAddrNode &node, QStringList &lines);
    /// The body after the head: "<body>" ... "</html>".
    static Result<QStringList> bodyLines(const TAddrNode &controller, int mode);
    /// Replaces the target with the head and the body. A failure (no head, a node
    /// file that cannot be read, a target that cannot be written) leaves the target
    /// as it was.
    static Result<void> write(const TAddrNode &controller, const QString &target, int mode);
    /// Executable folder + "tmpprjct/Templates/report_head.html".
    static QString headPath();
};
