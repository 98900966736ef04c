/*
 * Checks the help files on disk against the program. Every help context the program can raise must
 * map through the topic table to an existing page and anchor, and so must every topic in the
 * table. Every relative link and every contents entry must lead to a file, and every page must be
 * listed in the contents. The shortcuts page must name each key bound in the command table. The
 * contexts come from the menu table and from scanning the dialog headers' source text for hc
 * constants.
 */
#include "app/CommandTable.h"
#include "app/dialogs/HelpTopics.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>
#include <set>

namespace vesk {
namespace {

QString PageText(const QString& file)
{
    QFile page(QDir(HelpFolder()).filePath(file));
    // A page that cannot be opened reads as empty, which Missing reports as no page, just as it
    // reports an empty file.
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// Empty when the page exists and holds the anchor, else what is missing.
std::string Missing(const QString& file, const QString& anchor)
{
    const QString text = PageText(file);
    if (text.isEmpty())
        return "no page " + file.toStdString();
    // An empty anchor checks only the page. Otherwise the anchor must appear literally as
    // id="name", so an anchor written with other quoting or spacing counts as missing.
    if (!anchor.isEmpty() && !text.contains(QStringLiteral("id=\"%1\"").arg(anchor)))
        return "no anchor " + file.toStdString() + "#" + anchor.toStdString();
    return {};
}

// Every context number the program gives out: the menus and their items, and the hc constants
// of the dialogs' and the main window's headers.
std::set<int> ProgramContexts()
{
    std::set<int> contexts;
    for (const TCommandMenu& menu : MainMenus()) {
        // Each menu's context goes in as it is; an item's goes in only when non-zero.
        contexts.insert(menu.helpContext);
        for (const TCommandItem& item : menu.items)
            if (item.helpContext)
                contexts.insert(item.helpContext);
    }
    // The headers are read as text from the source tree, so a constant counts only if it is
    // written exactly as "constexpr int hcName = digits;".
    const QDir dialogs(QStringLiteral(VESK_SOURCE_DIR "/app/dialogs"));
    const QRegularExpression constant(QStringLiteral("constexpr int hc\\w+ = (\\d+);"));
    for (const QString& header : dialogs.entryList({ QStringLiteral("*.h") })) {
        QFile file(dialogs.filePath(header));
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        for (const auto& match : constant.globalMatch(QString::fromUtf8(file.readAll())))
            contexts.insert(match.captured(1).toInt());
    }
    return contexts;
}

TEST(HelpTopics, EveryContextOfTheProgramOpensAnExistingPageAndAnchor)
{
    ASSERT_FALSE(HelpFolder().isEmpty());
    const std::set<int> contexts = ProgramContexts();
    // Both checked values must be present; if they are not, the message reports that the sources
    // were not read.
    ASSERT_TRUE(contexts.contains(1590) && contexts.contains(160)) << "the sources were not read";
    for (const int context : contexts) {
        const THelpTopic* topic = FindHelpTopic(context);
        ASSERT_NE(topic, nullptr) << "context " << context << " has no topic";
        EXPECT_EQ(Missing(QString::fromUtf8(topic->page), QString::fromUtf8(topic->anchor)), "")
            << "context " << context;
    }
    // Each topic in the table is checked too, including any that no program context reaches.
    for (const THelpTopic& topic : HelpTopics())
        EXPECT_EQ(Missing(QString::fromUtf8(topic.page), QString::fromUtf8(topic.anchor)), "")
            << "context " << topic.context;
}

TEST(HelpTopics, EveryLinkAndEveryContentsEntryLeadsToAnExistingPage)
{
    const QDir folder(HelpFolder());
    const QStringList pages = folder.entryList({ QStringLiteral("*.html") });
    ASSERT_FALSE(pages.isEmpty());
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (const QString& page : pages) {
        // Every page links the one stylesheet, so that a browser shows it as the help window does.
        EXPECT_TRUE(PageText(page).contains(QStringLiteral("<link rel=\"stylesheet\" href=\"style.css\">")))
            << page.toStdString();
        for (const auto& match : link.globalMatch(PageText(page))) {
            const QUrl target(match.captured(1));
            // Links with a scheme, such as web addresses, leave the help folder and are not
            // checked.
            if (!target.scheme().isEmpty())
                continue;
            // A bare "#anchor" link has no path and is checked against the page that holds it.
            const QString file = target.path().isEmpty() ? page : target.path();
            // HTML targets must also hold the fragment's anchor; images and the stylesheet only
            // need to exist as files.
            if (file.endsWith(QStringLiteral(".html")))
                EXPECT_EQ(Missing(file, target.fragment()), "") << "linked from " << page.toStdString();
            else
                EXPECT_TRUE(QFile::exists(folder.filePath(file))) << file.toStdString() << " from " << page.toStdString();
        }
    }
    QFile contents(folder.filePath(QStringLiteral("contents.txt")));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    std::set<QString> listed;
    // Lines are trimmed, so trailing carriage returns or spaces in the contents file do not break
    // the match.
    for (const QString& line : QString::fromUtf8(contents.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        EXPECT_EQ(Missing(line.trimmed(), {}), "");
        listed.insert(line.trimmed());
    }
    // The other direction: each page in the folder must appear in the contents.
    for (const QString& page : pages)
        EXPECT_TRUE(listed.contains(page)) << page.toStdString() << " is not in the contents";
}

// The keyboard page lists every key of the menus' commands, hidden items included, so it cannot
// fall behind the command table.
TEST(HelpTopics, TheShortcutsPageListsEveryKeyOfTheMenus)
{
    // Both the page's keys and the table's keys go through the portable text form, so differences
    // in spelling between them do not cause a mismatch.
    const auto portable = [](const QKeySequence& key) { return key.toString(QKeySequence::PortableText); };
    std::set<QString> listed;
    const QRegularExpression key(QStringLiteral("<kbd>([^<]+)</kbd>"));
    for (const auto& match : key.globalMatch(PageText(QStringLiteral("shortcuts.html"))))
        listed.insert(portable(QKeySequence::fromString(match.captured(1), QKeySequence::PortableText)));
    ASSERT_FALSE(listed.empty());
    for (const TCommandMenu& menu : MainMenus())
        for (const TCommandItem& item : menu.items)
            for (const QKeySequence& shortcut :
                QKeySequence::listFromString(QString::fromLatin1(item.shortcut)))
                if (!shortcut.isEmpty())
                    EXPECT_TRUE(listed.contains(portable(shortcut)))
                        << portable(shortcut).toStdString() << " of " << item.name << " is not on the page";
}

} // namespace
} // namespace vesk
