#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "app/QtPrompts.h"
#include "native/Vesk2File.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <optional>

namespace vesk {
namespace {

using namespace vesk::testing;

// The program's own password dialogs; the file dialogs and messages answered by the script.
class RealPasswordDialogs final : public SilentPrompts {
public:
    RealPasswordDialogs(QWidget* parent, ScriptedPrompts& script)
        : real_(parent)
        , script_(script)
    {
    }

    void message(MessageKind kind, const std::string& text, const std::string& caption) override
    {
        script_.message(kind, text, caption);
    }
    std::optional<FileChoice> chooseFile(const FileRequest& request) override
    {
        return script_.chooseFile(request);
    }
    std::optional<std::string> password(const std::string& fileName) override
    {
        return real_.password(fileName);
    }
    std::optional<PasswordEntries> assignPassword(const PasswordEntries& shown) override
    {
        return real_.assignPassword(shown);
    }

private:
    QtPrompts real_;
    ScriptedPrompts& script_;
};

// A document with one note, "Private".
class MainPassword : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        addNote("Private", false);
        dialogs = std::make_unique<RealPasswordDialogs>(form.get(), scripted);
        setPrompts(dialogs.get());
    }

    void TearDown() override
    {
        setPrompts(nullptr);
        dialogs.reset();
        MainFormFixture::TearDown();
    }

    // Tools Password through the dialog: types the password in both edits and clicks the strong
    // box when it is not as wanted (left alone without a wish). What the box offered.
    bool assign(const QString& password, std::optional<bool> strong)
    {
        bool offered = false;
        WhenModal([&](QWidget* dialog) {
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CStrong"));
            offered = box->isChecked();
            for (const char* name : { "CPassword1", "CPassword2" }) {
                auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
                edit->clear();
                TypeText(edit, password);
            }
            if (strong && *strong != offered)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        form->Run(CommandId::ToolsPassword);
        return offered;
    }

    // File Open of the file, typing the password in its dialog.
    void reopen(const std::string& file, const QString& password)
    {
        WhenModal([&](QWidget* dialog) {
            TypeText(dialog->findChild<QLineEdit*>(QStringLiteral("CPassword")), password);
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        scripted.pushFile(FileChoice { file, 1, false });
        form->Run(CommandId::FileOpen);
    }

    std::unique_ptr<RealPasswordDialogs> dialogs;
};

// The version word after the contents' magic number, as the file holds it.
int SavedVersion(const std::string& file)
{
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = in.readAll();
    const qsizetype at = bytes.indexOf(QByteArray("\x91\xFB\x10\xD6", 4));
    if (at < 0 || at + 6 > bytes.size())
        return -1;
    return static_cast<std::uint8_t>(bytes[at + 4]) | static_cast<std::uint8_t>(bytes[at + 5]) << 8;
}

// A new password is offered the strong protection; a compatible document keeps its kind until
// the box is ticked, a strong one keeps its own; what is saved opens back with that kind.
TEST_F(MainPassword, StrongBoxChoosesTheProtectionSavedAndKeptOnReopening)
{
    const QString password = QStringLiteral("\u043F\u0430\u0440\u043E\u043B\u044C\u2713");
    const QString compatiblePassword = QStringLiteral("K\u00FCche");
    struct Step {
        std::optional<bool> strong; // what the user makes of the box; nothing: left as offered
        bool offered;
        bool saved;
    };
    const Step steps[] = {
        { false, true, false },
        { std::nullopt, false, false },
        { true, false, true },
        { std::nullopt, true, true },
    };
    const std::string file = path("locked.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    for (const Step& step : steps) {
        const QString typed = step.saved ? password : compatiblePassword;
        EXPECT_EQ(assign(typed, step.strong), step.offered);
        form->Run(CommandId::FileSave);
        EXPECT_EQ(SavedVersion(file), step.saved ? Vesk2StrongVersion : Vesk2Version);
        reopen(file, typed);
        EXPECT_EQ(document().FileName(), file);
        ASSERT_NE(root().Children(), nullptr);
        EXPECT_EQ(root().Children()->Items(0)->Title(), "Private");
        EXPECT_TRUE(document().Encrypted());
        EXPECT_EQ(document().StrongEncryption(), step.saved);
    }
    EXPECT_EQ(scripted.unused(), 0u);
    for (const PromptRecord& record : scripted.transcript())
        EXPECT_NE(record.kind, PromptKind::Message) << record.text;
}

} // namespace
} // namespace vesk
