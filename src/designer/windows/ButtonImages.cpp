/*
 * Maps image indices to icons through a fixed table, in which each index has a theme name and a
 * style fallback. The file also decorates the port and rate buttons of a tool bar. `icon` looks
 * the index up and passes the pair to `themed`, which prefers the desktop theme. Otherwise it
 * falls back to the widget style, or for `SP_CustomBase` to the key drawn by `DesignerPictures`.
 */
#include "designer/windows/ButtonImages.h"

#include "designer/windows/DesignerPictures.h"
#include "platform/ui/PortMenus.h"

#include <QApplication>
#include <QBoxLayout>
#include <QStyle>
#include <QToolButton>

#include <array>

namespace ButtonImages {

namespace {

struct Picture
{
    int imageIndex;
    const char *themeName;
    // `SP_CustomBase` serves here only as a marker; `themed` never asks the style for it.
    QStyle::StandardPixmap fallback; ///< SP_CustomBase: a picture of our own
};

// Image indices as the windows' menus and tool bars name them.
constexpr std::array kPictures = {
    Picture{0, "document-new", QStyle::SP_FileIcon},
    Picture{1, "document-open", QStyle::SP_DialogOpenButton},
    Picture{2, "document-save", QStyle::SP_DialogSaveButton},
    Picture{3, "document-save-as", QStyle::SP_DriveFDIcon},
    Picture{5, "application-exit", QStyle::SP_DialogCloseButton},
    Picture{12, "network-wired", QStyle::SP_DriveNetIcon},
    Picture{13, "network-offline", QStyle::SP_MessageBoxWarning},
    Picture{21, "help-contents", QStyle::SP_DialogHelpButton},
    Picture{22, "help-about", QStyle::SP_MessageBoxInformation},
    Picture{24, "view-list-icons", QStyle::SP_FileDialogListView},
    Picture{25, "view-list-tree", QStyle::SP_FileDialogDetailedView},
    Picture{26, "image-x-generic", QStyle::SP_DesktopIcon},
    Picture{27, "dialog-warning", QStyle::SP_MessageBoxCritical},
    Picture{28, "dialog-password", QStyle::SP_CustomBase},
    Picture{50, "preferences-system", QStyle::SP_ComputerIcon},
};

} // namespace

QIcon icon(int imageIndex)
{
    // A linear search over the table; an index missing from it, such as 4 or 6, gives an empty
    // icon.
    for (const Picture &picture : kPictures) {
        if (picture.imageIndex == imageIndex)
            return themed(picture.themeName, picture.fallback);
    }
    return {};
}

QIcon themed(const char *themeName, QStyle::StandardPixmap fallback)
{
    const QIcon fromTheme = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!fromTheme.isNull())
        return fromTheme;
    // Only index 28 carries the marker, so only its picture falls back to the drawn key.
    return fallback == QStyle::SP_CustomBase ? DesignerPictures::keyIcon()
                                             : QApplication::style()->standardIcon(fallback);
}

void addPortButtons(PortMenus &menus, QBoxLayout *layout)
{
    // By the table above, index 12 is the wired-network picture and 50 the system-preferences one.
    menus.portButton()->setIcon(icon(12));
    menus.baudButton()->setIcon(icon(50));
    for (QToolButton *button : {menus.portButton(), menus.baudButton()}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        // Both buttons get the same text-beside-icon style and minimum size, and are appended in
        // this order: port first, then rate.
        button->setMinimumSize(71, 30);
        layout->addWidget(button);
    }
}

} // namespace ButtonImages
