#pragma once
// The pictures of the device types: the 32 x 32 and 16 x 16 icon lists the windows
// show, the optional 10 x 10 state icons drawn beside placed devices, and one
// transparent bitmap per device type for the floor plans. All but the state icons
// are indexed by a device type's IconIndex. Refilled from the project's templates
// at every project New and Load.

#include "model/ImageList.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class TResLib
{
public:
    /// The state-icon list exists only when AddStIcons.icl lies beside the program now.
    TResLib();
    ~TResLib();
    TResLib(const TResLib &) = delete;
    TResLib &operator=(const TResLib &) = delete;

    /// Large icons, small icons, state icons (when their list exists), then the
    /// bitmaps; the first step that fails ends the load with false. A bitmap file
    /// that is no bitmap throws SystemError.
    bool Load();

    /// The bitmap of IconIndex `index`; null when the templates hold no bitmap of that
    /// number, so that a node without a picture is simply not drawn.
    const QImage *GetBitmap(int index) const;
    int bitmapCount() const { return int(m_bitmaps.size()); }

    ImageList *largeIcons() const { return m_largeIcons.get(); }
    ImageList *smallIcons() const { return m_smallIcons.get(); }
    /// Icon 0 stands for Test, 1 for Addressing, 2 for Disconnect; null without AddStIcons.icl.
    ImageList *stateIcons() const { return m_stateIcons.get(); }

    /// Why the last Load failed, for the log; empty after a successful one.
    const QString &lastError() const { return m_lastError; }

private:
    bool LoadIconLibrary(ImageList *list, const QString &fileName);
    bool LoadBitmaps(const QString &directory);

    std::unique_ptr<ImageList> m_largeIcons;
    std::unique_ptr<ImageList> m_smallIcons;
    std::unique_ptr<ImageList> m_stateIcons;
    std::vector<std::unique_ptr<QImage>> m_bitmaps;
    QString m_lastError;
};

/// The designer's one picture library; created and freed by the program.
extern TResLib *ResLib;
