#pragma once
// The base of the configurator's property frames. The main window finds its frames
// among the children of its scroll box and drives them through four operations
// only: Init once at start-up, Deinit once at closing, and ShowData and HideData
// each time a tree node is shown or left.

#include <QFrame>

class TframeData : public QFrame
{
    Q_OBJECT

public:
    /// How the main window places a shown frame: stacked at the top (the frame
    /// shown last on top), or filling what the top frames leave.
    enum class Align { Top, Client };

    explicit TframeData(QWidget *parent = nullptr);

    /// Prepares the frame; false when it cannot work and the program must end.
    virtual bool Init();
    /// Releases what Init took.
    virtual void Deinit() {}
    /// Fills the frame from what the main window gave it.
    virtual void ShowData() {}
    /// Takes the contents down before the frame is hidden.
    virtual void HideData() {}

    Align ShowAlign = Align::Top;
    /// ShowData is called only once all frames of the node have been placed.
    bool DeferShow = false;
};
