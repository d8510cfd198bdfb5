/*
 * Builds an offscreen designer for the structure-window tests. SetUp creates a model, the main
 * window built on it, and the structure dialogs, registers child-window factories, and starts a
 * new project. TearDown destroys these in reverse order. The add helpers create nodes from named
 * shipped templates and append them to their parent's list. focus, select and dropAt drive a
 * window through its tree, list and drag events, and settle runs the events that were posted.
 */
#include "StructureWindowFixture.h"

#include "designer/windows/TfrmComponentsBox.h"
#include "model/TNodeClassTypes.h"
#include "model/TProject.h"
#include "platform/IniDocument.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QTreeView>

void StructureWindowTest::SetUp()
{
    DesignerFolder::SetUp();
    m_model = std::make_unique<DesignerModel>();
    m_main = std::make_unique<planora::TfrmMain>(*m_model);
    m_dialogs = std::make_unique<StructureDialogs>(m_main.get());
    planora::TfrmMain::ChildWindows windows;
    // Every structure window the main window opens is built with the fixture's dialogs.
    windows.structureWindow = [this](planora::TfrmMain &main, int image, unsigned number) {
        return new TfrmStructure(main, image, number, *m_dialogs);
    };
    windows.componentsBox = [](planora::TfrmMain &main, int image, unsigned number) {
        return new TfrmComponentsBox(main, image, number);
    };
    m_main->setChildWindows(windows);
    ASSERT_NO_THROW(m_model->Project().New());
}

void StructureWindowTest::TearDown()
{
    // The main window was built on the model, so it goes first and the model last.
    m_main.reset();
    m_dialogs.reset();
    m_model.reset();
    DesignerFolder::TearDown();
}

TNodeTypeData *StructureWindowTest::type(int classPosition, const QString &name) const
{
    for (TNodeTypeData *candidate : *classes().GetClassTypes(classPosition))
        if (candidate->Name == name)
            return candidate;
    // With no template of that name, the test is marked failed and null is returned.
    ADD_FAILURE() << "no template " << name.toStdString();
    return nullptr;
}

TParentAddrNode *StructureWindowTest::addController(quint8 address)
{
    // Created with no parent node in the network's list, then appended to that list. The cast
    // relies on the АСК template making a parent node.
    TAddrNode *node = type(0, QStringLiteral("АСК"))->CreateNode(address, nullptr, {}, &network());
    network().Add(node);
    return static_cast<TParentAddrNode *>(node);
}

TParentAddrNode *StructureWindowTest::addBusUnit(TParentAddrNode *controller, quint8 address)
{
    TAddrNode *node = type(1, QStringLiteral("БША"))->CreateNode(address, controller, {}, controller->Children());
    controller->Children()->Add(node);
    return static_cast<TParentAddrNode *>(node);
}

TAddrNode *StructureWindowTest::addDetector(TParentAddrNode *busUnit, quint8 address, const QString &typeName)
{
    TAddrNode *node = type(2, typeName)->CreateNode(address, busUnit, {}, busUnit->Children());
    busUnit->Children()->Add(node);
    return node;
}

TfrmStructure *StructureWindowTest::openWindow()
{
    // Image 25 and a running number, so each window gets a different number.
    auto *window = new TfrmStructure(*m_main, 25, ++m_windowCount, *m_dialogs);
    window->show();
    return window;
}

void StructureWindowTest::focus(TfrmStructure *window, const TAddrNodeContainer *container, const QString &filter)
{
    StructureTreeModel &tree = window->treeModel();
    for (int position = 0; position < tree.nodeCount(); ++position) {
        const StructureNodeData *data = tree.nodeData(tree.indexAtPosition(position));
        // Stops at the first match in tree order. The empty default filter matches a bus unit's
        // own node and not its groups, which carry class filters.
        if (data->Container == container && data->ClassFilter == filter) {
            window->structureTree()->setCurrentIndex(tree.indexAtPosition(position));
            return;
        }
    }
    ADD_FAILURE() << "the tree does not show that container";
}

void StructureWindowTest::select(TfrmStructure *window, const std::vector<TAddrNode *> &nodes)
{
    QItemSelectionModel *selection = window->listView()->selectionModel();
    selection->clearSelection();
    for (TAddrNode *node : nodes) {
        // Each node's whole row is added to the selection and made current without changing the
        // selection, so the last node given ends up current.
        const QModelIndex index = window->listModel().index(window->listModel().rowOf(node), 0);
        ASSERT_TRUE(index.isValid());
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

void StructureWindowTest::dropAt(QWidget *target, const QPoint &point, const QMimeData *data)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Sends enter, move and drop in that order, with both copy and move allowed, then settles so
    // the drop's posted consequences run.
    QDragEnterEvent enter(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    settle();
}

QPoint StructureWindowTest::treePoint(TfrmStructure *window, int position)
{
    return window->structureTree()->visualRect(window->treeModel().indexAtPosition(position)).center();
}

void StructureWindowTest::settle()
{
    // Three rounds, so events posted while earlier ones were handled also run.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

QString StructureWindowTest::fileValue(const TAddrNode *node, const QString &section)
{
    const Result<IniDocument> file = IniDocument::fromFile(node->FileName());
    // Gives an empty string when the file cannot be read.
    return file ? file->readString(section, QStringLiteral("ParameterValue")) : QString();
}
