/*
 * Checks that a note copied with CopyNoteToClipboard reaches another X11 program, xclip, as UTF-8
 * text, RTF and the program's own note record, and that TARGETS lists these formats first. It also
 * checks that a released note can no longer be read, and that text offered by xclip pastes back as
 * a note. This process owns the clipboard selection after copying, so the Xclip helper waits for
 * xclip while the event loop keeps running, letting this process answer xclip's requests.
 * SampleNote builds the same two-level note for each test, and TearDown clears the clipboard so
 * that no test sees another's note.
 */
#include "app/NoteClipboard.h"
#include "core/VFont.h"
#include "core/VUtility.h"
#include "core/VeskData.h"
#include "formats/ClipFormats.h"
#include "formats/VClipboard.h"
#include "tests/native/NativeTestSupport.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace vesk {
namespace {

using namespace vesk::native_test;

// Upper bound in milliseconds for xclip to start, to finish, or for offered text to arrive.
constexpr int kTimeoutMs = 15000;

struct XclipResult {
    // Stays -1 when xclip did not finish in time or did not exit normally.
    int exitCode = -1;
    QByteArray output;
};

// Runs xclip on the clipboard selection while the event loop keeps running, so that this
// program can answer xclip's requests while it waits.
XclipResult Xclip(const QStringList& arguments)
{
    QProcess xclip;
    xclip.start("xclip", QStringList { "-selection", "clipboard" } + arguments);
    EXPECT_TRUE(xclip.waitForStarted(kTimeoutMs));
    // waitForFinished would block the event loop and leave xclip's request unanswered, so the
    // state is polled with qWaitFor instead.
    const bool finished = QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, kTimeoutMs);
    EXPECT_TRUE(finished) << "xclip " << arguments.join(' ').toStdString() << " did not finish";
    if (!finished) {
        // A hung xclip is killed and reaped, so it does not outlive the test; the empty result
        // then carries exit code -1.
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    // A crash reports -1 rather than an exit code that could look like success.
    return { xclip.exitStatus() == QProcess::NormalExit ? xclip.exitCode() : -1,
        xclip.readAllStandardOutput() };
}

// "Caf\xE9 \x80 list" (Windows-1252) with a body of two lines and a child with an RTF body.
std::unique_ptr<TNote> SampleNote()
{
    // The title and the expected outputs below use Windows-1252 bytes on the note's side and UTF-8
    // on xclip's side.
    auto note = std::make_unique<TNote>("Caf\xE9 \x80 list");
    note->SetId(5);
    note->SetText("Milk\r\nBread");
    note->Properties().SetInteger(2, 3);
    auto child = std::make_unique<TNote>("Shop");
    child->SetId(6);
    // The child's body is RTF, and the plain-text outputs show only its text, "Open late".
    child->SetText("{\\rtf1\\ansi Open {\\b late}}");
    note->GetChildren().Insert(std::move(child), -1);
    return note;
}

class X11ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("VESK_NO_XVFB"))
            GTEST_SKIP() << "xvfb-run is not installed; scripts/deps installs it";
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            GTEST_SKIP() << "xclip is not installed; scripts/deps installs it";
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    }

    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

// Runs the plain-text check once for each target name given to INSTANTIATE_TEST_SUITE_P.
class X11TextTarget : public X11ClipboardTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(X11TextTarget, OtherProgramsGetTitleThenBodyInUtf8)
{
    CopyNoteToClipboard(*SampleNote());
    const XclipResult text = Xclip({ "-o", "-t", GetParam() });
    EXPECT_EQ(text.exitCode, 0);
    // The expected layout: title, a blank line, the body with its CRLF turned into LF, then a line
    // of five equals signs, and the child the same way with its RTF reduced to text.
    EXPECT_EQ(text.output.toStdString(),
        "Caf\xC3\xA9 \xE2\x82\xAC list\n\nMilk\nBread\n=====\nShop\n\nOpen late\n");
}

INSTANTIATE_TEST_SUITE_P(Targets, X11TextTarget, ::testing::Values("text/plain", "UTF8_STRING"));

TEST_F(X11ClipboardTest, OtherProgramsGetRtfThatReadsBack)
{
    CopyNoteToClipboard(*SampleNote());
    const XclipResult rtf = Xclip({ "-o", "-t", "text/rtf" });
    EXPECT_EQ(rtf.exitCode, 0);
    // The RTF is read back through the program's own reader; the title returns in Windows-1252,
    // and the body's text holds the parent's lines and then the child's title and text.
    ASSERT_TRUE(rtf.output.startsWith("{\\rtf1"));
    const std::unique_ptr<TNote> note = NoteFromHandle(
        std::as_bytes(std::span(rtf.output.constData(), static_cast<std::size_t>(rtf.output.size()))),
        cfRichText, TVFont {});
    EXPECT_EQ(note->Title(), "Caf\xE9 \x80 list");
    EXPECT_EQ(TVHelper::Helper().RtfToText(note->Text()), "Milk\r\nBread\r\nShop\r\nOpen late\r\n");
}

TEST_F(X11ClipboardTest, OtherProgramsGetTheNoteRecordWithItsSubtree)
{
    const std::unique_ptr<TNote> source = SampleNote();
    CopyNoteToClipboard(*source);
    const XclipResult record = Xclip({ "-o", "-t", "application/x-vesk-note" });
    EXPECT_EQ(record.exitCode, 0);
    const std::unique_ptr<TNote> note = NoteFromHandle(
        std::as_bytes(std::span(record.output.constData(), static_cast<std::size_t>(record.output.size()))),
        cfVeskNote, TVFont {});
    // An empty string means TreeDifference found nothing that differs between the trees.
    EXPECT_EQ(TreeDifference(*source, *note), "");
}

TEST_F(X11ClipboardTest, TargetsListOurFormatsFirstInOrder)
{
    CopyNoteToClipboard(*SampleNote());
    const XclipResult targets = Xclip({ "-o", "-t", "TARGETS" });
    EXPECT_EQ(targets.exitCode, 0);
    // trimmed drops the final newline, so split yields no empty last name.
    const QList<QByteArray> names = targets.output.trimmed().split('\n');
    ASSERT_GE(names.size(), 3);
    // Only the first three names are fixed in order; UTF8_STRING need only appear somewhere.
    EXPECT_EQ(names.mid(0, 3), (QList<QByteArray> { "application/x-vesk-note", "text/rtf", "text/plain" }));
    EXPECT_TRUE(names.contains("UTF8_STRING")) << targets.output.toStdString();
}

TEST_F(X11ClipboardTest, ReleasedNoteCannotBePastedAnyMore)
{
    CopyNoteToClipboard(*SampleNote());
    // Reading TARGETS first shows the note was being offered before it is released.
    ASSERT_EQ(Xclip({ "-o", "-t", "TARGETS" }).exitCode, 0);
    ReleaseClipboardNote();
    const XclipResult after = Xclip({ "-o", "-t", "text/plain" });
    // Once released, reading fails with a nonzero exit and no output.
    EXPECT_NE(after.exitCode, 0);
    EXPECT_TRUE(after.output.isEmpty());
}

TEST_F(X11ClipboardTest, TextPutThereByAnotherProgramPastesAsANote)
{
    // With -quiet, xclip stays in the foreground and keeps offering the text until it is killed.
    QProcess xclip;
    // In the foreground, so that the test owns the process and ends it.
    xclip.start("xclip", { "-i", "-quiet", "-selection", "clipboard" });
    ASSERT_TRUE(xclip.waitForStarted(kTimeoutMs));
    // Leading blank and whitespace-only lines come first; the expected note takes the first line
    // with text as its title, converted from UTF-8 to Windows-1252, and the remaining lines as its
    // body with CRLF endings.
    xclip.write("\n  \nGr\xC3\xBC\xC3\x9F"
                "e aus \xE2\x82\xAC-land\nline one\nline two\n");
    xclip.closeWriteChannel();
    // Seeing the title's beginning in this process's clipboard shows that xclip has taken over the
    // selection.
    const QString expected = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                               "e aus");
    const bool arrived = QTest::qWaitFor(
        [&] { return QGuiApplication::clipboard()->text().contains(expected); }, kTimeoutMs);
    EXPECT_TRUE(arrived) << "the text xclip offers never reached the clipboard";
    if (arrived) {
        EXPECT_TRUE(ClipboardHasNote());
        const std::unique_ptr<TNote> note = PasteNoteFromClipboard();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->Title(),
            "Gr\xFC\xDF"
            "e aus \x80-land");
        EXPECT_EQ(note->Text(), "line one\r\nline two\r\n");
        EXPECT_FALSE(note->HasChildren());
    }
    // xclip never exits on its own here, so it is ended whether or not the text arrived.
    xclip.kill();
    xclip.waitForFinished(kTimeoutMs);
}

} // namespace
} // namespace vesk
