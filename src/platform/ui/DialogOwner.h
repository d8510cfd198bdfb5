#pragma once
// A dialog belongs to the window that opened it. The programs make some dialogs
// once and open them from several windows; while one is open it is a window of the
// one that opened it, so the window manager keeps it over that window, and when it
// closes that window is the active one again, its shortcuts working at once.
//
//     if (DialogOwner::run(dialog, *this, [&] { return dialog.Execute(); }))
//         ...

#include <QPointer>
#include <QWidget>

class DialogOwner
{
public:
    /// The dialog belongs to the owner's window until this object goes.
    DialogOwner(QWidget &dialog, QWidget &owner);
    /// The dialog goes back to where it belonged, and the owner's window is activated.
    ~DialogOwner();

    DialogOwner(const DialogOwner &) = delete;
    DialogOwner &operator=(const DialogOwner &) = delete;

    /// Runs `show` (the dialog's exec() or Execute()) while the dialog belongs to the
    /// owner, and gives its result once the owner is active again.
    template<typename Show>
    static auto run(QWidget &dialog, QWidget &owner, Show &&show)
    {
        const DialogOwner owned(dialog, owner);
        return show();
    }

private:
    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_previousParent;
    bool m_reparented = false;
};
