// The designer's device runs end to end against the simulated device: the
// configurator written out of the designer as QV.exe reads and writes each node in
// batch mode, and the structure window reads the topology over its own port.

#include "ModalDialogs.h"
#include "ProgressLogTexts.h"
#include "StructureWindowFixture.h"
#include "WrittenCompanions.h"

#include "designer/ChildRunner.h"
#include "designer/windows/AddressChooser.h"
#include "designer/windows/TfrmChangeAddress.h"
#include "designer/windows/TfrmProgress.h"
#include "platform/ui/PortMenus.h"
#include "support/BriefAnswerTime.h"
#include "support/DevsimProcess.h"
#include "support/StoredAddressCases.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <map>

namespace {

using C = StructureCommand;

class DeviceDevsim : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(writeOutCompanions(programFolder(), m_companions));
        controller = addController(1);
        bus = addBusUnit(controller, 2);
        smoke = addDetector(bus, 3, QStringLiteral("ИПК"));
        manual = addDetector(bus, 4, QStringLiteral("ИПР"));
        window = openWindow();
    }

    void TearDown() override
    {
        TfrmProgress *progress = m_main->frmProgress();
        if (progress->isVisible() && progress->closeButton()->isEnabled())
            progress->closeButton()->click();
        StructureWindowTest::TearDown();
    }

    /// Starts the device and makes it the window's port.
    void startDevice(const QString &scenario)
    {
        ASSERT_TRUE(m_device.start(scenario)) << m_device.errorText().toStdString();
        window->portMenus()->usePortAsGiven(m_device.slavePath());
    }

    QStringList logTexts() const { return logTextsOf(*m_main->frmProgress()); }

    QStringList frameTexts() const
    {
        QStringList texts;
        for (const DevsimFrame &frame : m_device.receivedFrames())
            texts << frame.text;
        return texts;
    }

    /// The controller's formulas as plain "false" and its argument table empty.
    static QString controllerFormulas()
    {
        QString text;
        for (int index = 0x5001; index <= 0x5008; ++index)
            text += QStringLiteral("formula 01.00.00 %1 16 0046 FFFF\n").arg(index, 4, 16);
        return text + QStringLiteral("argtable 01.00.00 5000 64\n");
    }

    std::unique_ptr<CompanionPrograms> m_companions;
    DevsimProcess m_device;
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus = nullptr;
    TAddrNode *smoke = nullptr;
    TAddrNode *manual = nullptr;
    TfrmStructure *window = nullptr;
};

TEST_F(DeviceDevsim, SystemRead_UpdatesEveryNodeFileFromTheDevice)
{
    startDevice(QStringLiteral("unknown zeros\n"
                               "object 01.00.00 2000.00 4F4B\n"
                               "object 01.02.80 2000.00 01\n"
                               "object 01.02.03 2000.00 0C\n"
                               "object 01.02.03 2001.00 05\n"
                               "object 01.02.04 2000.00 07\n") +
                controllerFormulas());
    focus(window, controller->Children());

    EXPECT_TRUE(window->ReadSystem()) << logTexts().join(u'\n').toStdString() << m_device.logText().toStdString();

    EXPECT_EQ(logTexts(), (QStringList{" - Начало чтения", " - Чтение успешно завершено"}));
    EXPECT_EQ(fileValue(controller, QStringLiteral("2000")), QStringLiteral("OK"));
    EXPECT_EQ(fileValue(bus, QStringLiteral("2000")), QStringLiteral("0x01"));
    EXPECT_EQ(fileValue(smoke, QStringLiteral("2000")), QStringLiteral("0x0C"));
    EXPECT_EQ(fileValue(manual, QStringLiteral("2000")), QStringLiteral("0x07"));
    // Every node was asked at its own address.
    const QString frames = frameTexts().join(u' ');
    for (const char *head : {"010100002000", "010102802000", "010102032000", "010102042000"})
        EXPECT_TRUE(frames.contains(QLatin1String(head))) << head;
}

TEST_F(DeviceDevsim, SelectedWrite_SendsWhatTheNodeFilesHold)
{
    startDevice(QStringLiteral("unknown zeros\n"));
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {smoke, manual});

    window->action(C::WriteSelected)->trigger();

    EXPECT_EQ(logTexts(), (QStringList{" - Начало записи", " - Запись успешно завершена"}))
        << m_device.logText().toStdString();
    const QStringList frames = frameTexts();
    // The templates' values: a smoke threshold of 10, a delay of 0.
    EXPECT_TRUE(frames.filter(QRegularExpression(QStringLiteral("^02010203200000010A"))).size() == 1)
        << frames.join(u'\n').toStdString();
    EXPECT_TRUE(frames.filter(QRegularExpression(QStringLiteral("^020102042000000100"))).size() == 1);
}

TEST_F(DeviceDevsim, DeviceThatDoesNotAnswer_IsATransferErrorOfThatNode)
{
    const BriefAnswerTime briefWait;
    startDevice(QStringLiteral("unknown silent\n"));
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {manual});

    EXPECT_FALSE(window->ReadSelected());

    EXPECT_EQ(logTexts(), (QStringList{" - Начало чтения", " - Ошибка передачи данных. Узел: ИПР 4 (4)",
                                       " - Чтение завершено с ошибками"}));
}

TEST_F(DeviceDevsim, MissingArgumentDatabase_IsLoggedForThatNode)
{
    startDevice(QStringLiteral("unknown zeros\n"));
    ASSERT_TRUE(QFile::remove(programFolder() + QStringLiteral("tmpprjct/Templates/ArgDefASK.mdb")));
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {smoke});

    EXPECT_FALSE(window->ReadSelected());

    EXPECT_EQ(logTexts(), (QStringList{" - Начало чтения",
                                       " - Не удается подключиться к базе данных аргументов. Узел: ИПК 3 (3)",
                                       " - Чтение завершено с ошибками"}));
}

TEST_F(DeviceDevsim, ConfiguratorThatIsCancelledOrCrashes_HasItsLine)
{
    // The configurator's Cancel cannot be pressed without a display; a stand-in with
    // the configurator's name ends as a cancelled run and as a crashed one would.
    startDevice(QStringLiteral("unknown zeros\n"));
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {smoke, manual});
    const QString program = programFolder() + QStringLiteral("QV.exe");
    const auto replace = [&](const char *script) {
        QFile::remove(program);
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };

    replace("#!/bin/sh\nexit 1\n");
    EXPECT_TRUE(window->ReadSelected());
    EXPECT_EQ(logTexts(), (QStringList{" - Начало чтения", " - Операция чтения отменена пользователем"}));
    m_main->frmProgress()->closeButton()->click();

    replace("#!/bin/sh\nkill -SEGV $$\n");
    // The read rebuilt the windows: the selection is made again.
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {smoke, manual});
    EXPECT_FALSE(window->WriteSelected());
    EXPECT_EQ(logTexts(), (QStringList{" - Начало записи", " - Процесс записи завершился аварийно. Узел: ИПК 3 (3)",
                                       " - Процесс записи завершился аварийно. Узел: ИПР 4 (4)",
                                       " - Запись завершена с ошибками"}));
}

// A node file edited by hand to address 300 loaded as 44, and its read and write
// reached the device at 44 on the same line. Nothing reaches the line for it now, until
// the user gives it an address; its neighbour, stored in hex, is asked at its own.
TEST_F(DeviceDevsim, NodeWithoutAddress_SendsNothingUntilItIsGivenAnAddress)
{
    startDevice(QStringLiteral("unknown zeros\n"));
    storeAddressText(manual->FileName(), QStringLiteral("300"));
    ASSERT_TRUE(manual->LoadFromFile());
    storeAddressText(smoke->FileName(), QStringLiteral("0x03"));
    ASSERT_TRUE(smoke->LoadFromFile());
    const QString refusal = QStringLiteral(" - Адрес в файле узла не читается, обмен не выполнен. Узел: ИПР 4 (?)");

    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {manual});
    EXPECT_FALSE(window->ReadSelected());
    EXPECT_EQ(logTexts(), (QStringList{" - Начало чтения", refusal, " - Чтение завершено с ошибками"}));
    m_main->frmProgress()->closeButton()->click();
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {manual});
    EXPECT_FALSE(window->WriteSelected());
    EXPECT_EQ(logTexts(), (QStringList{" - Начало записи", refusal, " - Запись завершена с ошибками"}));
    m_main->frmProgress()->closeButton()->click();
    // No configurator was started, so nothing can still be on its way to the device.
    EXPECT_TRUE(frameTexts().isEmpty()) << frameTexts().join(u'\n').toStdString();
    EXPECT_EQ(storedAddressText(manual->FileName()), QStringLiteral("300"));

    select(window, {smoke});
    EXPECT_TRUE(window->WriteSelected()) << logTexts().join(u'\n').toStdString();
    m_main->frmProgress()->closeButton()->click();
    EXPECT_FALSE(frameTexts().filter(QRegularExpression(QStringLiteral("^02010203"))).isEmpty());

    // The user gives the node its address in the designer.
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {manual});
    whenShown<TfrmChangeAddress>([](TfrmChangeAddress *dialog) {
        dialog->address->cbxAddress->setCurrentIndex(dialog->address->offered().indexOf(4));
        dialog->btnOk->click();
    });
    window->action(C::ChangeAddress)->trigger();
    EXPECT_EQ(storedAddressText(manual->FileName()), QStringLiteral("4"));
    select(window, {manual});
    EXPECT_TRUE(window->WriteSelected()) << logTexts().join(u'\n').toStdString();
    EXPECT_FALSE(frameTexts().filter(QRegularExpression(QStringLiteral("^02010204"))).isEmpty());
    EXPECT_TRUE(frameTexts().filter(QRegularExpression(QStringLiteral("^020102(2C|01)"))).isEmpty())
        << "never at the numbers its 8-bit field held";
}

/// A table record: its type codes from the first byte on, then zeros to `length` bytes.
QString record(const QString &codes, int length)
{
    return codes + QString(2 * length - codes.size(), u'0');
}

class TopologyDevsim : public DeviceDevsim
{
protected:
    void SetUp() override
    {
        DeviceDevsim::SetUp();
        empty = addController(5);
        m_main->RefreshStructureWindows(true);
        focus(window, &network());
        select(window, {empty});
    }

    /// Names and addresses of the children, in list order.
    static QStringList childrenOf(const TAddrNode *node)
    {
        QStringList texts;
        const auto *parent = dynamic_cast<const TParentAddrNode *>(node);
        for (int i = 0; parent && i < parent->Children()->Count(); ++i)
            texts << parent->Children()->Items(i)->Name() + QStringLiteral(" @") +
                         QString::number(parent->Children()->Items(i)->Address());
        return texts;
    }

    /// The bus table of controller 5: types by bus address 1-15, the rest of each record zeros.
    static QString busTable(const std::map<int, QString> &types)
    {
        QString text;
        for (int bus = 1; bus <= 15; ++bus) {
            const auto type = types.find(bus);
            text += QStringLiteral("object 05.00.00 2420.%1 %2\n")
                        .arg(bus, 2, 16, QLatin1Char('0'))
                        .arg(record(type == types.end() ? QString() : type->second, 18));
        }
        return text;
    }

    /// A device table of 256 type codes, one record of 32 per sub-index.
    static QString deviceTable(int bus, const std::map<int, QString> &types, int shortSub = 0)
    {
        QString codes;
        for (int address = 0; address < 256; ++address) {
            const auto type = types.find(address);
            codes += type == types.end() ? QStringLiteral("00") : type->second;
        }
        QString text;
        for (int sub = 1; sub <= 8; ++sub) {
            QString data = codes.mid((sub - 1) * 64, 64);
            if (sub == shortSub)
                data.chop(2);
            text += QStringLiteral("object 05.00.00 %1.%2 %3\n")
                        .arg(0x2440 + bus, 4, 16)
                        .arg(sub, 2, 16, QLatin1Char('0'))
                        .arg(data);
        }
        return text;
    }

    TParentAddrNode *empty = nullptr;
};

TEST_F(TopologyDevsim, Read_CreatesTheRecognisedNodesAtTheirAddresses)
{
    // Bus 2 a БША (type 1), bus 5 a БША-К (2), bus 7 a type no template knows. On
    // bus 2: ИПК (1) at 3, ИПР (4) at 7, БВВ (1 among I/O units) at 130, a code at
    // 128 and at 230 that are never looked at, and a detector type at 200, outside
    // every detector's range. Bus 5 answers a record one byte short.
    startDevice(busTable({{2, "01"}, {5, "02"}, {7, "09"}}) +
                deviceTable(2, {{3, "01"}, {7, "04"}, {128, "01"}, {130, "01"}, {200, "04"}, {230, "01"}}) +
                deviceTable(5, {{1, "01"}}, 3));

    window->action(C::ReadSimpleTopology)->trigger();

    EXPECT_EQ(childrenOf(empty), (QStringList{"БША 2 @2", "БША-К 5 @5"}));
    ASSERT_EQ(childrenOf(empty).size(), 2);
    const auto *buses = static_cast<TParentAddrNode *>(empty)->Children();
    EXPECT_EQ(childrenOf(buses->Items(0)), (QStringList{"ИПК 3 @3", "ИПР 7 @7", "БВВ 130 @130"}));
    EXPECT_TRUE(childrenOf(buses->Items(1)).isEmpty()) << "nothing from a shifted table";
    EXPECT_EQ(logTexts(), (QStringList{" - Чтение упрощенной топологии уровня 2",
                                       " - Распознано элементов: 2, не распознано: 1",
                                       " - Чтение упрощенной топологии уровня 3",
                                       " - В элементе с адресом 2 распознано элементов: 3, не распознано: 1",
                                       " - Чтение упрощенной топологии завершено с ошибками"}));
    const QStringList frames = frameTexts();
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_TRUE(frames.front().startsWith(QStringLiteral("0105000024200112")));
    EXPECT_TRUE(frames.filter(QRegularExpression(QStringLiteral("^0105000024420120"))).size() == 1);
    EXPECT_TRUE(shownTexts().isEmpty()) << "a reply of the wrong length shows no box";
}

TEST_F(TopologyDevsim, ControllerThatDoesNotAnswer_ShowsTheErrorAndCreatesNothing)
{
    const BriefAnswerTime briefWait;
    startDevice(QStringLiteral("unknown silent\n"));

    window->action(C::ReadSimpleTopology)->trigger();

    EXPECT_TRUE(childrenOf(empty).isEmpty());
    EXPECT_EQ(logTexts(), (QStringList{" - Чтение упрощенной топологии уровня 2",
                                       " - Чтение упрощенной топологии завершено с ошибками"}));
    EXPECT_EQ(shownTexts(), QStringList{"Прибор не отвечает"});
}

TEST_F(TopologyDevsim, CancelWhileTheControllerIsAsked_EndsTheReadAtOnce)
{
    startDevice(QStringLiteral("unknown silent\n"));
    TfrmProgress *progress = m_main->frmProgress();
    // The first turn of the event loop comes inside the wait for the first reply.
    QTimer::singleShot(0, progress->cancelButton(), &QPushButton::click);

    window->action(C::ReadSimpleTopology)->trigger();

    EXPECT_EQ(m_device.receivedFrames().size(), 1) << "no second attempt after the cancel";
    EXPECT_TRUE(childrenOf(empty).isEmpty());
    EXPECT_EQ(logTexts(), (QStringList{" - Чтение упрощенной топологии уровня 2",
                                       " - Чтение упрощенной топологии отменено пользователем"}));
    EXPECT_EQ(progress->currentText(), QStringLiteral("Чтение упрощенной топологии отменено пользователем"));
    EXPECT_EQ(progress->percentText(), QStringLiteral("100%"));
    EXPECT_TRUE(shownTexts().isEmpty()) << "a cancel is no transfer error";
    EXPECT_FALSE(progress->isCanceled()) << "the read took its flag back";
    EXPECT_FALSE(progress->cancelButton()->isVisible());
    EXPECT_TRUE(progress->closeButton()->isEnabled());
}

TEST_F(TopologyDevsim, ControllerWithChildren_IsRefused)
{
    startDevice(QStringLiteral("unknown zeros\n"));
    select(window, {controller});
    window->action(C::ReadSimpleTopology)->trigger();
    EXPECT_TRUE(m_device.receivedFrames().isEmpty());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().front().startsWith(QStringLiteral("Устройство \"АСК 1\" содержит дочерние элементы.")));
}

} // namespace
