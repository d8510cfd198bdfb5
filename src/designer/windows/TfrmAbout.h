#pragma once
// "О программе": the product name, its version and the maker with links to its web
// site and e-mail address.

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    /// Who opens the links; the desktop's default handler unless a test sets another.
    void setLinkOpener(std::function<bool(const QUrl &)> opener) { m_opener = std::move(opener); }

    QLabel *nameLabel() const { return lblName; }
    QLabel *versionLabel() const { return lblVersionInfo; }
    QLabel *webSiteLabel() const { return lblWebSite; }
    QLabel *emailLabel() const { return lblEmail; }

    void lblWebSiteClick();
    void lblEmailClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *linkLabel(const QString &text, const QUrl &url, const QString &hint);

    std::function<bool(const QUrl &)> m_opener;
    QLabel *Image1;
    QLabel *lblName;
    QLabel *lblVersionInfo;
    QLabel *Label3;
    QLabel *lblWebSite;
    QLabel *lblEmail;
    QLabel *Label8;
    QLabel *Label1;
    QPushButton *bitbtnClose;
};
