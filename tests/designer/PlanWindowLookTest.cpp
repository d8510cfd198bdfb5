// The plan window with placed devices, its balloon and the messages dialog, drawn
// for looking at. The pictures go to screens/ in the build folder; the checks here
// catch what would plainly be wrong in them.
#include "PlanWindowFixture.h"
#include "RecordingSoundPlayer.h"
#include "SoundsFolder.h"

#include "designer/windows/BalloonHint.h"
#include "designer/windows/TfrmEventMessage.h"
#include "designer/windows/TfrmSetMessages.h"
#include "model/TMessagesList.h"
#include "model/TPlan.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

// Writes the widget's grab as name.png under screens/ in the build folder, creating that folder
// first. A null grab fails the test and returns from this helper before anything is written; a
// failed write only marks the test failed.
void save(QWidget *widget, const QString &name)
{
    const QString folder = QStringLiteral(TEST_BINARY_DIR "/screens/");
    QDir().mkpath(folder);
    const QPixmap picture = widget->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(folder + name + QStringLiteral(".png")));
}

/// Whether the child lies wholly inside the window, so that nothing of it is cut off.
bool wholeIn(const QWidget *window, const QWidget *child)
{
    // The child's rectangle in window coordinates: its top-left corner mapped up through its
    // parents to the window, with the child's own size. contains() is true only when all four
    // edges fall inside, so a part cut off by even one pixel fails.
    const QRect rect(child->mapTo(window, QPoint(0, 0)), child->size());
    return window->rect().contains(rect);
}

} // namespace

TEST_F(PlanWindowTest, Look_PlanWithPlacedDevicesAndTheBalloon)
{
    m_plan->Description = QStringLiteral("Склад, северное крыло");
    // With the fixture's three detectors, they go at x 320, 410 and 500 on y 200. The click at
    // (410, 200) therefore lands on the second detector and selects it, and the hover at (320,
    // 200) lands on the first.
    place(m_plan, m_controller, QPoint(60, 60));
    place(m_plan, m_busUnit, QPoint(200, 100));
    for (std::size_t i = 0; i < m_detectors.size(); ++i)
        place(m_plan, m_detectors[i], QPoint(320 + 90 * int(i), 200));
    // A second plan, so the window is drawn with more than the fixture's one plan.
    addPlan(QStringLiteral("Этаж 2"), 400, 400);
    TfrmPlan *window = openWindow();
    click(window, at(window, QPoint(410, 200)));
    ASSERT_NE(window->SelectedElement(), nullptr);
    settle();
    save(window, QStringLiteral("plan-window"));
    // Each named part must exist and lie wholly inside the window. The streamed name tells which
    // part failed.
    for (const char *name : {"pbxPlan", "vtvPlansList", "htmllblInfo", "imgInfo", "tlbtnComPort", "tlbtnBaudrate"}) {
        const auto *child = window->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(child, nullptr) << name;
        EXPECT_TRUE(wholeIn(window, child)) << name;
    }

    // Hovering over a placed device must raise the balloon, which is then grabbed by itself.
    mouseMove(window, at(window, QPoint(320, 200)));
    ASSERT_TRUE(window->balloon()->isVisible());
    save(window->balloon(), QStringLiteral("plan-balloon"));

    // The properties dialog is prepared from the plan's own name, description and image, plus the
    // picture the window's editor holds. Its size label must then give the fixture's 600 x 300.
    m_properties->Prepare(QStringLiteral("Свойства"), m_plan->Name, m_plan->Description, m_plan->Image,
                          window->editor().picture());
    m_properties->show();
    settle();
    save(m_properties.get(), QStringLiteral("plan-properties"));
    EXPECT_EQ(m_properties->sizeLabel()->text(), QStringLiteral("600 x 300"));
    // The preview fills its panel at the first show, keeping the picture's proportions.
    const auto *preview = m_properties->findChild<QLabel *>(QStringLiteral("imgPreview"));
    ASSERT_NE(preview, nullptr);
    const QSize shown = preview->pixmap().size();
    // Kept proportions mean one side of the pixmap equals the panel's side. For example, a 600 x
    // 300 picture in a 400 x 400 panel shows as 400 x 200, so the widths match.
    EXPECT_TRUE(shown.width() == preview->width() || shown.height() == preview->height())
        << shown.width() << "x" << shown.height() << " in " << preview->width() << "x" << preview->height();
    m_properties->hide();
}

namespace {

class MessagesLook : public SoundsFolder
{
};

} // namespace

TEST_F(MessagesLook, Look_MessagesDialogAndThePreview)
{
    TMessagesList messages;
    messages.Fire->Text = QStringLiteral("Пожар! Покиньте здание по ближайшему выходу.");
    ASSERT_TRUE(messages.Fire->SetSoundFile(outsideFile(QStringLiteral("siren.wav"))));
    RecordingSoundPlayer player;
    TfrmEventMessage preview;
    TfrmSetMessages dialog(messages, player, preview);
    dialog.show();
    // The dialog is made the active window and waited for, so that the grab shows it active.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, kGenerousWaitMs));
    save(&dialog, QStringLiteral("messages-dialog"));

    // The preview is filled by hand from the fire message: its colours, its caption in upper case,
    // a fixed target line and the message text.
    preview.SetBackColor(messages.Fire->BackColour);
    preview.SetFontColor(messages.Fire->FontColour);
    preview.SetCaptionText(messages.Fire->Caption.toUpper());
    preview.SetTargetText(QStringLiteral("Предварительный просмотр"));
    preview.SetMessageText(messages.Fire->Text);
    preview.show();
    QApplication::processEvents();
    save(&preview, QStringLiteral("message-preview"));
    preview.hide();
    // Every row of the messages list must lie wholly inside the list's viewport, so that no row is
    // cut off in the picture.
    for (int row = 0; row < dialog.messagesList()->count(); ++row) {
        const QRect item = dialog.messagesList()->visualItemRect(dialog.messagesList()->item(row));
        EXPECT_TRUE(dialog.messagesList()->viewport()->rect().contains(item)) << row;
    }
}
