/*
 * Builds a fixed-size About dialog from a version record and a user name. An icon sits in the left
 * column beside five text lines and a web link, with an OK button across the bottom. Each widget
 * gets an object name. The text labels use plain text format, so strings containing markup
 * characters show literally.
 */
#include "app/dialogs/AboutBox.h"

#include "util/KVersionInfo.h"
#include "widgets/KLinkLabel.h"
#include "widgets/ModelText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace vesk {

namespace {

QLabel* Line(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text format keeps angle brackets in record strings from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent, const TKVersionRecord& version, const std::string& userName)
    : QDialog(parent)
{
    setWindowTitle(DisplayText(version.ProductName));
    auto* layout = new QGridLayout(this);

    // The application's window icon is used when one is set; otherwise the style's desktop icon is
    // used, drawn at 48 by 48 pixels.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("CIcon"));
    iconLabel->setPixmap(icon.pixmap(48, 48));
    // The icon spans rows 0 to 5 of column 0, top-aligned, beside all the text lines.
    layout->addWidget(iconLabel, 0, 0, 6, 1, Qt::AlignTop);

    QLabel* product = Line(this, "CProductName", DisplayText(version.ProductName));
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    layout->addWidget(product, 0, 1);
    layout->addWidget(
        Line(this, "CVersion", tr("Version ") + QString::fromStdString(FileVersionText(version))), 1, 1);
    layout->addWidget(Line(this, "CCopyright", DisplayText(version.LegalCopyright)), 2, 1);
    // The comments line comes from the build flags, not from a stored string.
    layout->addWidget(Line(this, "CComments", QString::fromLatin1(BuildFlagsComment(version.Flags))), 3, 1);
    // The user name goes through DisplayText like the record's strings, since it has the same
    // Windows-1252 encoding.
    layout->addWidget(Line(this, "CUserName", DisplayText(userName)), 4, 1);

    auto* web = new TKLinkLabel(this);
    web->setObjectName(QStringLiteral("CWebLink"));
    // The web address serves as both the shown text and the link target.
    web->setText(FromModelText(version.WebAddress));
    web->SetLinkTo(FromModelText(version.WebAddress));
    layout->addWidget(web, 5, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The OK button spans both columns in row 6, below the icon.
    layout->addWidget(buttons, 6, 0, 1, 2);
    // With a fixed-size constraint the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vesk
