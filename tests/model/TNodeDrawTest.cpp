/*
 * Checks how nodes paint themselves. Controllers, bus units, I/O units and detectors draw into a
 * Canvas over a QImage surface, and the tests read back chosen pixels and the state text. Most
 * tests build a node tree through the ModelTest fixture, mark state containers known and switch
 * single items on. They then call Draw with a picture, an optional icon list, a blink phase and a
 * target rectangle. A node whose states are not known, or which is not monitored, shows the
 * undetermined cream and silver hatch. The last test checks the channel accessors' index ranges
 * and the two static code joiners.
 */
#include "ModelFixture.h"

#include "model/Canvas.h"
#include "model/ImageList.h"
#include "model/NodePainter.h"

#include <QImage>

namespace {

// Expected pixel colours: kCream and kSilver form the hatch of an undetermined node, and the
// others are the state colours the probes below look for.
const QColor kCream(255, 251, 240);
const QColor kSilver(192, 192, 192);
const QColor kSkyBlue(166, 202, 240);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// The white 160 x 96 surface is larger than every drawing rectangle used here, so pixels just past
// a rectangle's right and bottom edges can be checked as untouched.
QImage blankSurface()
{
    QImage image(160, 96, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// A fully transparent 32 x 16 picture: Draw lays the picture over the states, so this one hides
// none of them.
QImage transparentPicture()
{
    QImage picture(32, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

/// True when every pixel of the area is cream or silver hatch, and both occur.
bool undeterminedLook(const QImage &image, const CanvasRect &area)
{
    // Scans row by row over the half-open area and stops at the first pixel of any other colour.
    // Both flags must end true, so a plain cream fill or a plain silver fill does not count as
    // hatch.
    bool cream = false;
    bool silver = false;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            cream = cream || pixel == kCream;
            silver = silver || pixel == kSilver;
            if (pixel != kCream && pixel != kSilver)
                return false;
        }
    return cream && silver;
}

// One expected pixel; its name is reported with a failed comparison through SCOPED_TRACE.
struct Probe
{
    const char *name;
    QPoint point;
    QColor expected;
};

void checkPixels(const QImage &image, const std::vector<Probe> &probes)
{
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(image.pixelColor(probe.point), probe.expected);
    }
}

// Marks a state container as determined; without it the node or cell keeps the undetermined look
// whatever items are active.
void setKnown(TStateContainer *states)
{
    states->StateKnown = true;
}

} // namespace

using NodeDrawTest = ModelTest;

// The pen, brush, font and pen position set beforehand must come back unchanged after Draw, so a
// caller's canvas settings survive drawing a node.
TEST_F(NodeDrawTest, FreshController_IsUndeterminedEverywhereAndLeavesCanvasAsFound)
{
    TController *controller = addController({});
    QImage surface = blankSurface();
    Canvas canvas(&surface);
    canvas.pen() = {0x123456, Canvas::PenStyle::Solid, Canvas::PenMode::NotXor, 3};
    canvas.brush().color = 0x00FF00;
    canvas.brush().style = Canvas::BrushStyle::Clear;
    canvas.font().size = 14;
    canvas.font().bold = true;
    canvas.moveTo(17, 23);
    const Canvas::Pen pen = canvas.pen();
    const Canvas::Brush brush = canvas.brush();
    const Canvas::Font font = canvas.font();

    controller->Draw(canvas, transparentPicture(), nullptr, true, {0, 0, 128, 64});

    EXPECT_TRUE(undeterminedLook(surface, {0, 0, 128, 64}));
    EXPECT_EQ(surface.pixelColor(128, 10), kWhite); // right and bottom edges lie outside
    EXPECT_EQ(surface.pixelColor(10, 64), kWhite);
    EXPECT_EQ(canvas.pen(), pen);
    EXPECT_EQ(canvas.brush(), brush);
    EXPECT_EQ(canvas.font(), font);
    EXPECT_EQ(canvas.penPos(), QPoint(17, 23));
    // An undetermined controller reports no active item, and its state text holds only the
    // undetermined entry.
    EXPECT_FALSE(controller->HasState(QStringLiteral("Fire")));
    EXPECT_EQ(controller->GetStateText(), QStringLiteral("Не определено;<br>"));
}

TEST_F(NodeDrawTest, DeterminedController_PaintsItsCells)
{
    // Every container is made known: the own state, failure channels 0 to 4 and channels 0 to 7,
    // the full ranges the last test confirms.
    TController *controller = addController({});
    setKnown(controller->OwnState());
    for (int i = 0; i < 5; ++i)
        setKnown(controller->GetFailureChannel(i));
    for (int i = 0; i < 8; ++i)
        setKnown(controller->GetChannel(i));
    // Switching on failure channel 2 and channel 7 gives one cell in each row a colour different
    // from its idle neighbours.
    controller->GetFailureChannel(2)->FindItem(QStringLiteral("OnOff"))->Active = true;
    controller->GetChannel(7)->FindItem(QStringLiteral("OnOff"))->Active = true;
    QImage picture = transparentPicture();
    picture.setPixelColor(0, 0, Qt::black); // the picture goes over the states
    QImage surface = blankSurface();
    Canvas canvas(&surface);

    // The fourth argument is the blink phase: true here, false in the second call below.
    controller->Draw(canvas, picture, nullptr, true, {0, 0, 128, 64});

    // Failure cells (22,35)-(44,50) ... (106,35)-(128,50); channel cells (15,49)-(30,64) ... (113,49)-(128,64).
    checkPixels(surface, {
                             {"own state", {60, 10}, kLime},
                             {"left of the cells", {10, 40}, kLime},
                             {"failure cell 0", {33, 40}, kSkyBlue},
                             {"failure cell 1", {54, 40}, kSkyBlue},
                             {"failure cell 2 switched on", {75, 40}, kYellow},
                             {"failure cell 4", {117, 40}, kSkyBlue},
                             {"channel cell 0", {22, 58}, kSkyBlue},
                             {"channel cell 6", {106, 58}, kSkyBlue},
                             {"channel cell 7 switched on", {120, 58}, kLime},
                             {"left of the channel cells", {7, 58}, kLime},
                             {"picture", {0, 0}, QColor(Qt::black)},
                         });
    // The text starts with the own state, then lists only the switched-on channels, each as an
    // underlined name, its item and three spaces.
    EXPECT_EQ(controller->GetStateText(), QStringLiteral("Норма;<br><u>Авария ПЦН:</u> Включен;   "
                                                         "<u>Канал 3:</u> Включен;   "));
    EXPECT_TRUE(controller->HasState(QStringLiteral("OnOff")));

    // Redrawing in the other blink phase turns the switched-on failure cell white.
    controller->Draw(canvas, picture, nullptr, false, {0, 0, 128, 64});
    checkPixels(surface, {{"failure cell 2 in the other blink phase", {75, 40}, kWhite}});
}

TEST_F(NodeDrawTest, NotMonitoredNode_IsUndeterminedUnderItsPicture)
{
    TIOUnit *unit = addIOUnit(addBusUnit(addController({}), 1, {}), 150); // its template is not monitored
    ASSERT_FALSE(unit->Monitoring());
    // The own state is made known with Fire switched on, yet Draw still shows the hatch because
    // the unit is not monitored.
    setKnown(unit->OwnState());
    unit->OwnState()->FindItem(QStringLiteral("Fire"))->Active = true;
    QImage picture(64, 32, QImage::Format_ARGB32); // the size of the rectangle: no scaling
    picture.fill(Qt::transparent);
    picture.setPixelColor(63, 31, Qt::blue);
    QImage surface = blankSurface();
    Canvas canvas(&surface);

    unit->Draw(canvas, picture, nullptr, true, {10, 10, 74, 42});

    // The picture's bottom-right pixel (63, 31) lands at (10 + 63, 10 + 31) = (73, 41). It is then
    // repainted cream so the hatch check can cover the whole rectangle.
    EXPECT_EQ(surface.pixelColor(73, 41), QColor(Qt::blue));
    surface.setPixelColor(73, 41, kCream);
    EXPECT_TRUE(undeterminedLook(surface, {10, 10, 74, 42}));
}

TEST_F(NodeDrawTest, Devices_ColoursIconsAndLostCross)
{
    TBusUnit *bus = addBusUnit(addController({}), 1, {});
    TDetector *detector = addDetector(bus, 1);
    TIOUnit *unit = addIOUnit(bus, 120);
    patchInfo(unit, 10, QStringLiteral("1"));
    // One 10 x 10 magenta icon; the detector in Test draws it at (45, 5), right of its
    // 40-pixel-wide rectangle.
    ImageList icons(10, 10);
    QImage testIcon(10, 10, QImage::Format_ARGB32);
    testIcon.fill(Qt::magenta);
    icons.add(testIcon);

    // Three detector items are active at once. The probes expect red for Fire, a dark red cross
    // through the centre for Lost, and the icon for Test.
    setKnown(detector->OwnState());
    detector->OwnState()->FindItem(QStringLiteral("Fire"))->Active = true;
    detector->OwnState()->FindItem(QStringLiteral("Lost"))->Active = true;
    detector->OwnState()->FindItem(QStringLiteral("Test"))->Active = true;
    setKnown(unit->OwnState());
    setKnown(unit->GetChannel(0));
    setKnown(unit->GetChannel(1));
    unit->GetChannel(1)->FindItem(QStringLiteral("OnOff"))->Active = true;
    QImage surface = blankSurface();
    Canvas canvas(&surface);

    // Both nodes share one surface; the unit's rectangle starts at x = 80, clear of the detector's
    // rectangle and its icon.
    detector->Draw(canvas, transparentPicture(), &icons, true, {0, 0, 40, 40});
    unit->Draw(canvas, transparentPicture(), &icons, true, {80, 0, 144, 40});

    checkPixels(surface, {
                             {"detector on fire", {30, 5}, kRed},
                             {"lost cross", {20, 20}, QColor(128, 0, 0)},
                             {"test icon right of the top edge", {45, 5}, QColor(Qt::magenta)},
                             {"unit itself", {110, 10}, kLime},
                             {"unit channel 0 idle", {85, 33}, kLime},
                             {"unit channel 1 switched on", {100, 33}, kSkyBlue},
                         });
    // The detector's text lists its active items separated by commas, without the own-state prefix
    // the controller's text has.
    EXPECT_EQ(detector->GetStateText(), QStringLiteral("Пожар, Утерян, Тестирование"));
}

TEST_F(NodeDrawTest, BusUnit_LoopAndKeys)
{
    TBusUnit *bus = addBusUnit(addController({}), 1, {});
    setKnown(bus->OwnState());
    setKnown(bus->BusState());
    setKnown(bus->GetChannel(0));
    bus->BusState()->FindItem(QStringLiteral("DoubleAdr_Flr"))->Active = true;
    bus->GetChannel(0)->FindItem(QStringLiteral("Fire"))->Active = true;
    QImage surface = blankSurface();
    Canvas canvas(&surface);

    // In this 72-pixel-wide rectangle, the formula below puts key i = 0 at x 15 to 30 and key 3 at
    // x 57 to 72.
    bus->Draw(canvas, transparentPicture(), nullptr, true, {0, 0, 72, 64});

    // Keys: (15 + 14i, 35)-(72 - 14(3 - i), 64), upper and lower half.
    checkPixels(surface, {
                             {"loop with a failure", {40, 5}, kYellow},
                             {"unit itself", {5, 40}, kLime},
                             {"key 1 upper half on fire", {22, 40}, kRed},
                             {"key 1 lower half idle", {22, 55}, kSkyBlue},
                         });
    // The area starts one pixel inside key 4's left and top borders, so only its interior is
    // checked; channel 3 was never made known.
    EXPECT_TRUE(undeterminedLook(surface, {59, 36, 72, 64})); // key 4 is not determined
    // The loop entry comes from BusState and the key entry from channel 0, both listed after the
    // own state.
    EXPECT_EQ(bus->GetStateText(), QStringLiteral("Норма;<br><u>Шлейф:</u> Двойной адрес;   <u>Ключ 1:</u> Пожар;   "));
}

TEST_F(NodeDrawTest, ChannelAccessorsAndTopologyJoiners)
{
    TController *controller = addController({});
    TBusUnit *bus = addBusUnit(controller, 1, {});
    TIOUnit *unit = addIOUnit(bus, 120);

    // Failure channels take indexes 0 to 4 and controller channels 0 to 7; an index out of range,
    // negative included, gives nullptr.
    EXPECT_EQ(controller->GetFailureChannel(5), nullptr);
    EXPECT_EQ(controller->GetFailureChannel(-1), nullptr);
    EXPECT_EQ(controller->GetChannel(8), nullptr);
    EXPECT_EQ(controller->GetChannel(0)->Name, QStringLiteral("Канал \"Пожар\""));
    // Bus units and I/O units both take channel indexes 0 to 3.
    EXPECT_EQ(bus->GetChannel(4), nullptr);
    EXPECT_EQ(unit->GetChannel(4), nullptr);
    EXPECT_EQ(unit->GetChannel(3)->Name, QStringLiteral("Ключ 4"));

    const QStringList lines = {QStringLiteral("1A2B3"), QStringLiteral("4C"), QString()};
    // Both joiners get the same three lines, one of them empty, and give different codes; the
    // device joiner's result is the lines concatenated in order.
    EXPECT_EQ(TController::JoinBusTypeCodes(lines), QStringLiteral("001A4C"));
    EXPECT_EQ(TController::JoinDeviceTypeCodes(lines), QStringLiteral("1A2B34C"));
}
