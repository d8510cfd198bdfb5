/*
 * Picks each structure picture as a pair of an icon-theme name and a standard style pixmap. The
 * theme's icon is used where the desktop has one, and the style's icon otherwise. command maps
 * every StructureCommand, while views, info, warning and close use fixed pairs.
 */
#include "designer/windows/StructurePictures.h"

#include <QApplication>
#include <QStyle>

namespace StructurePictures {

namespace {

// A theme name, and the style pixmap used when the theme lacks that name.
struct Picture
{
    const char *themeName;
    QStyle::StandardPixmap fallback;
};

QIcon picture(const Picture &picture)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(picture.themeName));
    // QIcon::fromTheme gives a null icon when the theme has no such name, and that selects the
    // fallback.
    return themed.isNull() ? QApplication::style()->standardIcon(picture.fallback) : themed;
}

Picture commandPicture(StructureCommand command)
{
    switch (command) {
    case StructureCommand::OpenEditor: return {"document-properties", QStyle::SP_FileDialogContentsView};
    case StructureCommand::Cut: return {"edit-cut", QStyle::SP_TrashIcon};
    case StructureCommand::Copy: return {"edit-copy", QStyle::SP_FileIcon};
    case StructureCommand::Paste: return {"edit-paste", QStyle::SP_DialogOpenButton};
    case StructureCommand::RenameNode: return {"edit-rename", QStyle::SP_FileDialogDetailedView};
    case StructureCommand::ChangeAddress: return {"go-jump", QStyle::SP_ArrowRight};
    case StructureCommand::Group: return {"view-group", QStyle::SP_DirIcon};
    case StructureCommand::RemoveNode: return {"edit-delete", QStyle::SP_DialogDiscardButton};
    // Several commands share a fallback (for example, both read commands take the down arrow and
    // both write commands the up arrow), so without a theme only the theme names would have told
    // them apart.
    case StructureCommand::SelectAll: return {"edit-select-all", QStyle::SP_DialogYesButton};
    case StructureCommand::Log: return {"text-x-generic", QStyle::SP_FileDialogInfoView};
    case StructureCommand::Addressing: return {"view-sort-ascending", QStyle::SP_ArrowDown};
    case StructureCommand::ReadSimpleTopology: return {"network-workgroup", QStyle::SP_DriveNetIcon};
    case StructureCommand::Report: return {"x-office-document", QStyle::SP_FileDialogListView};
    case StructureCommand::FormulaReport: return {"x-office-spreadsheet", QStyle::SP_FileDialogListView};
    case StructureCommand::ReadSelected: return {"go-down", QStyle::SP_ArrowDown};
    case StructureCommand::ReadSystem: return {"go-bottom", QStyle::SP_ArrowDown};
    case StructureCommand::WriteSelected: return {"go-up", QStyle::SP_ArrowUp};
    case StructureCommand::WriteSystem: return {"go-top", QStyle::SP_ArrowUp};
    }
    // Reached only for a value outside the enum; the empty theme name falls through to
    // SP_CustomBase.
    return {"", QStyle::SP_CustomBase};
}

} // namespace

QIcon command(StructureCommand command)
{
    return picture(commandPicture(command));
}

QIcon views()
{
    return picture({"view-list-icons", QStyle::SP_FileDialogListView});
}

QPixmap info(int image)
{
    // Any image other than 0 gives the several-nodes picture, at 32 x 32.
    return (image == 0 ? picture({"dialog-information", QStyle::SP_MessageBoxInformation})
                       : picture({"edit-select-all", QStyle::SP_FileDialogListView}))
        .pixmap(32, 32);
}

QIcon warning()
{
    return picture({"dialog-warning", QStyle::SP_MessageBoxWarning});
}

QIcon close()
{
    return picture({"window-close", QStyle::SP_TitleBarCloseButton});
}

} // namespace StructurePictures
