#pragma once
// Plan windows over a project with one controller, one bus unit and three
// detectors, and the plan "Этаж 1" over a 600 x 300 picture. The configurator and
// the journal reader are recorded instead of started; mouse and drag events go
// straight to the paint box.

#include "PlanProject.h"

#include "designer/ControllerJournalLauncher.h"
#include "designer/NodeEditorLauncher.h"
#include "designer/windows/TfrmPlan.h"
#include "designer/windows/TfrmPlanProperties.h"

#include <functional>
#include <memory>
#include <vector>

class RecordingEditorLauncher : public NodeEditorLauncher
{
public:
    struct Call
    {
        TAddrNode *node;
        QString portName;
        int baudRate;
    };
    std::vector<Call> calls;
    /// Runs while the "configurator" runs: what the user changes there.
    std::function<void(TAddrNode *)> whileRunning;

    bool OpenNodeEditor(TAddrNode *node, const QString &portName, int baudRate) override
    {
        calls.push_back({node, portName, baudRate});
        if (whileRunning)
            whileRunning(node);
        return true;
    }
};

class RecordingJournalLauncher : public ControllerJournalLauncher
{
public:
    struct Call
    {
        TAddrNode *controller;
        QString portName;
        bool autoRead;
        int baudRate;
    };
    std::vector<Call> calls;

    bool OpenControllerJournal(TAddrNode *controller, const QString &portName, bool autoRead, int baudRate) override
    {
        calls.push_back({controller, portName, autoRead, baudRate});
        return true;
    }
};

class PlanWindowTest : public PlanProject
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new plan window, shown and active.
    TfrmPlan *openWindow();
    static void activate(TfrmPlan *window);
    /// The paint-box point where the window shows that plan point.
    static QPoint at(const TfrmPlan *window, QPoint planPoint) { return window->viewPointOf(planPoint); }
    static void click(TfrmPlan *window, QPoint boxPoint, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClick(TfrmPlan *window, QPoint boxPoint);
    static void mouseMove(TfrmPlan *window, QPoint boxPoint, Qt::MouseButtons buttons = Qt::NoButton);
    static void key(TfrmPlan *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Drags the nodes out of a structure list as that list does, and drops them there.
    static void dropNodes(TfrmPlan *window, const std::vector<TAddrNode *> &nodes, QPoint boxPoint);
    /// Whether a drag of that kind over the paint-box point would be taken.
    static bool acceptsDrag(TfrmPlan *window, const QMimeData *data, QPoint boxPoint);
    std::vector<QPoint> positions() const;

    std::unique_ptr<TfrmPlanProperties> m_properties;
    RecordingEditorLauncher *m_editorLauncher = nullptr;
    RecordingJournalLauncher *m_journalLauncher = nullptr;

    TParentAddrNode *m_controller = nullptr;
    TParentAddrNode *m_busUnit = nullptr;
    std::vector<TAddrNode *> m_detectors;
    TPlan *m_plan = nullptr;

private:
    std::unique_ptr<NodeEditorLauncher> m_previousEditorLauncher;
    std::unique_ptr<ControllerJournalLauncher> m_previousJournalLauncher;
    unsigned m_planWindows = 0;
};
