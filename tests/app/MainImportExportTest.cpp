#include "MainFormTestSupport.h"

#include <QFile>
#include <fstream>

namespace vesk {
namespace {

// Import, Export and Open through the window's commands, the option dialogs answered by script.
class MainImportExport : public MainFormFixture {
protected:
    // The 1-based filter of the file dialog that stands for the format.
    static int filterOf(std::uint8_t mask, const char* name)
    {
        const std::vector<TKDocTemplate*> offered = DocManager().TemplatesFor(mask);
        for (std::size_t i = 0; i < offered.size(); ++i)
            if (offered[i]->Name() == name)
                return static_cast<int>(i) + 1;
        ADD_FAILURE() << "no filter for " << name;
        return 1;
    }

    std::string file(const char* name, const std::string& content) const
    {
        const std::string made = path(name);
        std::ofstream(made, std::ios::binary) << content;
        return made;
    }
};

// Whoever presses Cancel or Escape in an option dialog does not mean "go ahead": nothing is read
// or written, and no error is shown for it.
TEST_F(MainImportExport, CancelledOptionDialogsReadAndWriteNothingAndSayNothing)
{
    addNote("Kept", false);
    document().SetModified(false);

    scripted.pushFile(FileChoice { file("in.txt", "New\nbody\n"), filterOf(tfImport, "Text"), false });
    scripted.pushTextImport(std::nullopt);
    form->Run(CommandId::FileImport);
    EXPECT_EQ(shownTree(), "DOCUMENT[Kept]");
    EXPECT_FALSE(document().Modified());

    const std::string exported = path("out.txt");
    scripted.pushFile(FileChoice { exported, filterOf(tfExport, "Text"), false });
    scripted.pushTextExport(std::nullopt);
    form->Run(CommandId::FileExport);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(exported)));

    scripted.pushFile(FileChoice { file("in.csv", "A,b\n"), filterOf(tfNative | tfImport, "CSV"), false });
    scripted.pushCSVImport(std::nullopt);
    form->Run(CommandId::FileOpen);
    EXPECT_EQ(shownTree(), "DOCUMENT");

    EXPECT_EQ(scripted.unused(), 0u);
    for (const PromptRecord& asked : scripted.transcript())
        EXPECT_NE(asked.kind, PromptKind::Message) << asked.text;
}

} // namespace
} // namespace vesk
