// The designer's system read of one controller, as the structure window runs it
// (F5, "Прочитать АСПС"): the configurator written out as QV.exe reads each of 20
// nodes (a controller, 3 bus units, 16 detectors) in batch mode from the simulated
// device paced at 115200 baud. What the user waits for beyond the line is mostly
// the time between two nodes; the run reports, as medians over the nodes:
//   gap_ms       from one QV.exe's exit (as the designer sees it) to the next one's
//                first request
//   designer_ms  of that, the designer's own: one exit to the next start
//   start_ms     of that, the configurator's: its start to its first request
//   end_ms       from a node's last answer until the designer has seen its QV.exe end
//   inside_ms    from a node's first request to its last answer, beyond the wire
// and the whole run's time over the bytes' wire time, with the designer's time
// before the first node (before_ms) and after the last (after_ms). BENCH_TUNEXA names another
// configurator to write out as QV.exe (an earlier build, to compare).

#include "support/DevsimExchanges.h"
#include "support/DevsimProcess.h"
#include "designer/ChildCommandLine.h"
#include "designer/ChildRunner.h"
#include "designer/CompanionPrograms.h"
#include "designer/DesignerModel.h"
#include "designer/EmbeddedPrograms.h"
#include "designer/StructureTreeModel.h"
#include "designer/windows/StructureDialogs.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmStructure.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "model/TProject.h"
#include "platform/Paths.h"
#include "platform/ui/PortMenus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBaud = 115200;
constexpr int kBusUnits = 3;
constexpr int kDetectorsPerBusUnit = 16 / kBusUnits + 1; // 6, 5, 5: 16 in all

/// Runs each child as the designer does and notes when it started and ended.
class TimedChildRunner : public ChildRunner
{
public:
    struct Run
    {
        qint64 startNs;
        qint64 endNs;
        QString address; ///< "CCBBNN" as the requests carry it
    };

    ChildExit run(const ChildCommandLine &line) override
    {
        const qint64 start = DevsimExchanges::monotonicNs();
        const ChildExit exit = m_processes.run(line);
        runs.append({start, DevsimExchanges::monotonicNs(), addressOf(line.arguments)});
        return exit;
    }

    QList<Run> runs;

private:
    static QString addressOf(const QStringList &arguments)
    {
        const auto value = [&](const char *option) {
            const qsizetype at = arguments.indexOf(QLatin1String(option));
            return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : 0;
        };
        return QStringLiteral("%1%2%3")
            .arg(value("-ctrlr"), 2, 16, QLatin1Char('0'))
            .arg(value("-bus"), 2, 16, QLatin1Char('0'))
            .arg(value("-node"), 2, 16, QLatin1Char('0'))
            .toUpper();
    }

    ProcessChildRunner m_processes;
};

/// A program folder with the shipped template set and QV.exe, and a new project.
class Designer
{
public:
    bool setUp(QString &error)
    {
        Paths::setExecutableFolder(m_folder.path());
        for (const char *name : {"templates.zip", "AddStIcons.icl"})
            if (!QFile::copy(QStringLiteral(BUILT_PROGRAM_DIR "/") + QLatin1String(name),
                             Paths::executableFolder() + QLatin1String(name))) {
                error = QStringLiteral("%1 was not built").arg(QLatin1String(name));
                return false;
            }
        const QString other = qEnvironmentVariable("BENCH_TUNEXA");
        m_otherTunexa = other.isEmpty() ? QByteArray() : readFile(other);
        m_companions = std::make_unique<CompanionPrograms>(
            Paths::executableFolder(),
            std::vector<CompanionPrograms::Program>{
                {QStringLiteral("QV.exe"), other.isEmpty() ? EmbeddedPrograms::tunexa() : QByteArrayView(m_otherTunexa)},
                {QStringLiteral("QX.exe"), EmbeddedPrograms::chronika()}});
        m_companions->writeOut();
        if (const Result<void> written = m_companions->waitUntilWritten(); !written) {
            error = written.errorText();
            return false;
        }
        m_model = std::make_unique<DesignerModel>();
        m_main = std::make_unique<planora::TfrmMain>(*m_model);
        m_dialogs = std::make_unique<StructureDialogs>(m_main.get());
        m_model->Project().New();
        return true;
    }

    ~Designer()
    {
        m_main.reset();
        m_dialogs.reset();
        m_model.reset();
        Paths::setExecutableFolder(QString());
    }

    TParentAddrNode *add(int classPosition, const QString &typeName, quint8 address, TParentAddrNode *parent)
    {
        TAddrNodeContainer *list = parent ? parent->Children() : &m_model->Network();
        for (TNodeTypeData *type : *m_model->NodesClasses().GetClassTypes(classPosition)) {
            if (type->Name == typeName) {
                TAddrNode *node = type->CreateNode(address, parent, {}, list);
                list->Add(node);
                return dynamic_cast<TParentAddrNode *>(node);
            }
        }
        return nullptr;
    }

    TfrmStructure *openWindow(const TAddrNodeContainer *focused)
    {
        auto *window = new TfrmStructure(*m_main, 25, 1, *m_dialogs);
        window->show();
        StructureTreeModel &tree = window->treeModel();
        for (int position = 0; position < tree.nodeCount(); ++position) {
            const StructureNodeData *data = tree.nodeData(tree.indexAtPosition(position));
            if (data->Container == focused && data->ClassFilter.isEmpty())
                window->structureTree()->setCurrentIndex(tree.indexAtPosition(position));
        }
        return window;
    }

private:
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    QByteArray m_otherTunexa;
    std::unique_ptr<CompanionPrograms> m_companions;
    std::unique_ptr<DesignerModel> m_model;
    std::unique_ptr<planora::TfrmMain> m_main;
    std::unique_ptr<StructureDialogs> m_dialogs;
};

/// Every object a node asks for answers zeros; the controller's formulas are plain
/// "false" and its argument table is empty.
QString scenario()
{
    QString text = QStringLiteral("answer-time 0\nunknown zeros\nwire-baud %1\n").arg(kBaud);
    for (int index = 0x5001; index <= 0x5008; ++index)
        text += QStringLiteral("formula 01.00.00 %1 16 0046 FFFF\n").arg(index, 4, 16);
    return text + QStringLiteral("argtable 01.00.00 5000 64\n");
}

void BM_SystemRead20Nodes(benchmark::State &state)
{
    for (auto _ : state) {
        Designer designer;
        QString error;
        DevsimProcess devsim;
        if (!designer.setUp(error) || !devsim.start(scenario())) {
            state.SkipWithError(qPrintable(error.isEmpty() ? devsim.errorText() : error));
            return;
        }
        TParentAddrNode *controller = designer.add(0, QStringLiteral("АСК"), 1, nullptr);
        int nodes = 1;
        for (int b = 1; b <= kBusUnits; ++b) {
            TParentAddrNode *bus = designer.add(1, QStringLiteral("БША"), quint8(b + 1), controller);
            ++nodes;
            for (int d = 1; d <= kDetectorsPerBusUnit && nodes < 20; ++d, ++nodes)
                designer.add(2, QStringLiteral("ИПК"), quint8(d + 2), bus);
        }
        TfrmStructure *window = designer.openWindow(controller->Children());
        window->portMenus()->usePortAsGiven(devsim.slavePath());

        auto runner = std::make_unique<TimedChildRunner>();
        TimedChildRunner &runs = *runner;
        ChildRunner::install(std::move(runner));
        const qint64 startNs = DevsimExchanges::monotonicNs();
        const bool read = window->ReadSystem();
        const qint64 endNs = DevsimExchanges::monotonicNs();
        const QList<TimedChildRunner::Run> children = runs.runs;
        ChildRunner::install(nullptr);
        if (!read || children.size() != 20) {
            state.SkipWithError(qPrintable(QStringLiteral("the read of %1 nodes failed").arg(children.size())));
            return;
        }

        // Each node's first request and last answer on the common clock.
        const QString log = devsim.logText();
        const double origin = double(DevsimExchanges::clockOriginNs(log));
        const QList<DevsimExchange> exchanges = DevsimExchanges::parse(log);
        QList<double> gaps;
        QList<double> designerParts;
        QList<double> starts;
        QList<double> ends;
        QList<double> insides;
        qsizetype next = 0;
        for (qsizetype i = 0; i < children.size(); ++i) {
            // This node's exchanges are those before its QV.exe ended.
            double first = -1;
            double last = -1;
            QList<DevsimExchange> own;
            for (; next < exchanges.size(); ++next) {
                const double requestNs = origin + exchanges[next].requestMs * 1e6;
                if (requestNs > double(children[i].endNs))
                    break;
                if (first < 0)
                    first = requestNs;
                last = origin + exchanges[next].answerMs * 1e6;
                own.append(exchanges[next]);
            }
            if (first < 0) {
                state.SkipWithError("a node sent no request");
                return;
            }
            insides.append((last - first) / 1e6 - 1000 * DevsimExchanges::wireSeconds(own, kBaud));
            starts.append((first - double(children[i].startNs)) / 1e6);
            ends.append((double(children[i].endNs) - last) / 1e6);
            if (i > 0) {
                gaps.append((first - double(children[i - 1].endNs)) / 1e6);
                designerParts.append(double(children[i].startNs - children[i - 1].endNs) / 1e6);
            }
        }
        const double seconds = double(endNs - startNs) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["nodes"] = double(children.size());
        state.counters["requests"] = double(exchanges.size());
        state.counters["run_over_wire"] = seconds / DevsimExchanges::wireSeconds(exchanges, kBaud);
        state.counters["gap_ms"] = DevsimExchanges::quantile(gaps, 0.5);
        state.counters["designer_ms"] = DevsimExchanges::quantile(designerParts, 0.5);
        state.counters["start_ms"] = DevsimExchanges::quantile(starts, 0.5);
        state.counters["end_ms"] = DevsimExchanges::quantile(ends, 0.5);
        state.counters["inside_ms"] = DevsimExchanges::quantile(insides, 0.5);
        state.counters["inside_ms_max"] = DevsimExchanges::quantile(insides, 1.0);
        state.counters["before_ms"] = double(children.first().startNs - startNs) / 1e6;
        state.counters["after_ms"] = double(endNs - children.last().endNs) / 1e6;
    }
}

} // namespace

BENCHMARK(BM_SystemRead20Nodes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
