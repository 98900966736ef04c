/*
 * Opens the About and System Information dialogs through the main form's commands and reads their
 * labels and lists from inside the modal callback before pressing OK. About must show the version
 * string, a build-dependent comment and the user name set in the application info. System
 * Information must give its facts in a fixed order, each matching a pattern. Its libraries must be
 * sorted, and the copy button must put a report of both lists on the clipboard.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "app/dialogs/SysInfoForm.h"
#include "util/AppInfo.h"
#include "util/Version.h"
#include "widgets/KLinkLabel.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace vesk {
namespace {

using testing::ClickButton;
using testing::WhenModal;

using HelpDialogs = MainFormFixture;

QString LabelText(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a marker text rather than an empty string, so it cannot pass for the
    // empty release-build comment.
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST_F(HelpDialogs, AboutShowsTheVersionRecordAndTheUser)
{
    // The name is given as narrow single-byte text; the label must show it as the Unicode string
    // compared below.
    AppInfo().UserName = "Zo\xEB Tester";
    QString caption, version, comment, user, link;
    // The callback is registered before Run because Run blocks in the dialog's modal loop until
    // the callback presses OK.
    WhenModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        version = LabelText(dialog, "CVersion");
        comment = LabelText(dialog, "CComments");
        user = LabelText(dialog, "CUserName");
        if (auto* web = dialog->findChild<TKLinkLabel*>("CWebLink"))
            link = web->LinkTo();
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::HelpAbout);
    EXPECT_EQ(caption, "Vesk+");
    EXPECT_TRUE(version.startsWith(QStringLiteral("Version " VESK_VERSION_STRING " Build ")))
        << version.toStdString();
#ifdef NDEBUG
    // Release builds leave the comment empty; other builds show "DEBUG " with its trailing space.
    EXPECT_EQ(comment, "");
#else
    EXPECT_EQ(comment, "DEBUG ");
#endif
    EXPECT_EQ(user, QStringLiteral(u"Zoë Tester"));
    EXPECT_TRUE(link.startsWith("https://")) << link.toStdString();
}

TEST_F(HelpDialogs, SystemInformationShowsEveryFactAndCopiesTheReport)
{
    settings->Organisation = "Kestrix \xC6sir";
    QStringList facts, libraries;
    QString caption, clipboard;
    WhenModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        // Relies on the modal dialog of this command being the system information form, to reach
        // its two lists.
        auto* form = static_cast<TSysInfoForm*>(dialog);
        for (int i = 0; i < form->Facts()->topLevelItemCount(); ++i)
            facts << form->Facts()->topLevelItem(i)->text(0) + ": " + form->Facts()->topLevelItem(i)->text(1);
        for (int i = 0; i < form->Libraries()->topLevelItemCount(); ++i)
            libraries << form->Libraries()->topLevelItem(i)->text(0) + ": "
                    + form->Libraries()->topLevelItem(i)->text(1);
        // Clearing first ensures that the text read afterwards came from the copy button.
        QApplication::clipboard()->clear();
        dialog->findChild<QPushButton*>("BCopy")->click();
        clipboard = QApplication::clipboard()->text();
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::HelpSysInfo);
    EXPECT_EQ(caption, "System Information");

    // Each value pattern is set inside a group below, so the "|" in the System pattern splits only
    // the value. "Processor" wants a count without a leading zero before "x", and the memory rows
    // want "used/total KB" with a non-zero total.
    const std::pair<const char*, const char*> expected[] = {
        { "Product", "Vesk\\+ " VESK_VERSION_STRING " Build [0-9]+" },
        { "System", ".+ [0-9]+\\.[0-9]+ Build [0-9]+|.+" },
        { "Processor", "[1-9][0-9]*x .+" },
        { "User", ".+" },
        { "Computer", ".+" },
        { "Owner", ".+" },
        { "Organization", "Kestrix Æsir" },
        { "MemoryLoad", "(100|[0-9]?[0-9])%" },
        { "PhysicalMem", "[0-9]+/[1-9][0-9]* KB" },
        { "PageFile", "[0-9]+/[0-9]+ KB" },
        { "VirtualMem", "[0-9]+/[1-9][0-9]* KB" },
    };
    // The facts are compared by index, so their order must match this table exactly.
    ASSERT_EQ(facts.size(), std::size(expected)) << facts.join('\n').toStdString();
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // anchoredPattern makes each pattern match the whole row, name included, so extra text
        // before or after fails.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(
            QString::fromUtf8(expected[i].first) + ": (" + QString::fromUtf8(expected[i].second) + ")"));
        EXPECT_TRUE(pattern.match(facts[i]).hasMatch()) << facts[i].toStdString();
    }
    // The program's Qt libraries are among them, with the version their files carry.
    EXPECT_FALSE(
        libraries.filter(QRegularExpression("^libQt6Widgets\\.so\\.6: 6\\.[0-9]+\\.[0-9]+$")).isEmpty())
        << libraries.join('\n').toStdString();
    QStringList sorted = libraries;
    sorted.sort();
    EXPECT_EQ(libraries, sorted);

    // The report is the fact rows, a blank line, a "Dependencies:" heading, the library rows, and
    // a final newline.
    EXPECT_EQ(clipboard, facts.join('\n') + "\n\nDependencies:\n" + libraries.join('\n') + "\n");
}

} // namespace
} // namespace vesk
