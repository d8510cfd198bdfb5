/*
 * Builds the about dialog from AboutInfo's strings in one fixed-size column over a painted
 * gradient. The column holds an icon, the product name in a large bold font, a version line, the
 * maker with web-site and e-mail links side by side, the town and a close button. Link clicks go
 * through m_opener, which defaults to QDesktopServices::openUrl and can be replaced through
 * setLinkOpener.
 */
#include "designer/windows/TfrmAbout.h"

#include "designer/AboutInfo.h"
#include "designer/windows/DesignerPictures.h"
#include "platform/ui/WindowPlacement.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmAbout"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    setWindowTitle(QStringLiteral("О программе"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setPixmap(DesignerPictures::applicationIcon().pixmap(64, 64));
    Image1->setAlignment(Qt::AlignCenter);

    lblName = new QLabel(AboutInfo::kProductName, this);
    QFont bold = lblName->font();
    bold.setBold(true);
    // The name is 1.6 times the default point size, e.g. 9 pt becomes 14.4 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.6);
    lblName->setFont(bold);
    lblName->setAlignment(Qt::AlignCenter);

    lblVersionInfo = new QLabel(AboutInfo::versionLine(AboutInfo::fileVersion()), this);
    lblVersionInfo->setAlignment(Qt::AlignCenter);

    Label3 = new QLabel(AboutInfo::kMakerName, this);
    QFont makerFont = Label3->font();
    makerFont.setBold(true);
    Label3->setFont(makerFont);
    Label3->setAlignment(Qt::AlignCenter);

    lblWebSite = linkLabel(AboutInfo::kWebSite, AboutInfo::linkUrl(AboutInfo::Link::WebSite),
                           QStringLiteral("Посетить веб-страницу"));
    // linkLabel turns setOpenExternalLinks off, so a click only emits linkActivated and the URL is
    // opened here through the opener, not by the label.
    connect(lblWebSite, &QLabel::linkActivated, this, &TfrmAbout::lblWebSiteClick);
    Label8 = new QLabel(QStringLiteral("--"), this);
    lblEmail = linkLabel(AboutInfo::kEmail, AboutInfo::linkUrl(AboutInfo::Link::Email),
                         QStringLiteral("Написать письмо"));
    connect(lblEmail, &QLabel::linkActivated, this, &TfrmAbout::lblEmailClick);
    auto *links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(lblWebSite);
    links->addWidget(Label8);
    links->addWidget(lblEmail);
    links->addStretch(1);

    Label1 = new QLabel(AboutInfo::kMakerTown, this);
    Label1->setAlignment(Qt::AlignCenter);

    bitbtnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    bitbtnClose->setDefault(true);
    connect(bitbtnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitbtnClose);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(Image1);
    layout->addWidget(lblName);
    layout->addWidget(lblVersionInfo);
    layout->addSpacing(14);
    layout->addWidget(Label3);
    layout->addLayout(links);
    layout->addWidget(Label1);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAbout::lblWebSiteClick()
{
    // The href the label signals is ignored; AboutInfo::openLink receives the link kind and the
    // opener instead.
    AboutInfo::openLink(AboutInfo::Link::WebSite, m_opener);
}

void TfrmAbout::lblEmailClick()
{
    AboutInfo::openLink(AboutInfo::Link::Email, m_opener);
}

void TfrmAbout::paintEvent(QPaintEvent *)
{
    // The background picture: a light sky fading to white.
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, QColor(0xDD, 0xE8, 0xF6));
    gradient.setColorAt(1, Qt::white);
    // Filling the whole rect puts the gradient behind every label.
    painter.fillRect(rect(), gradient);
}

QLabel *TfrmAbout::linkLabel(const QString &text, const QUrl &url, const QString &hint)
{
    auto *label = new QLabel(this);
    // Both the URL and the visible text are HTML-escaped before going into the anchor, so
    // characters such as & or < in them cannot break the rich-text markup.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString().toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    label->setToolTip(hint);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
