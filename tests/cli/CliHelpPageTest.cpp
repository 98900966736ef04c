#include "tests/cli/CliFixture.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vesk {
namespace {

using cli_test::AddNote;
using cli_test::CliResult;

// The command lines of the examples on the help page about vesk-cli: the lines of its
// <pre class="example"> blocks, with the page's character references undone.
std::vector<std::string> ExampleLines()
{
    std::ifstream page(VESK_HELP_SOURCE_DIR "/cli.html");
    std::stringstream text;
    text << page.rdbuf();
    const std::string html = text.str();
    std::vector<std::string> lines;
    const std::regex block(R"(<pre class="example">([^<]*)</pre>)");
    for (auto match = std::sregex_iterator(html.begin(), html.end(), block); match != std::sregex_iterator(); ++match) {
        std::istringstream body((*match)[1].str());
        for (std::string line; std::getline(body, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    for (std::string& line : lines)
        for (const auto& [reference, character] : { std::pair { "&quot;", "\"" }, { "&lt;", "<" }, { "&gt;", ">" },
                 { "&amp;", "&" } })
            for (std::size_t at; (at = line.find(reference)) != std::string::npos;)
                line.replace(at, std::string(reference).size(), character);
    return lines;
}

// A shell's words: blanks divide them, single quotes keep their text as it is.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

class CliHelpPage : public cli_test::CliFixture {
protected:
    // The files the page names: a document, a table and a password.
    void SaveRecipes()
    {
        std::unique_ptr<TKDocument> made = manager_.CreateDocument();
        auto& document = static_cast<TVeskDocument&>(*made);
        TNote* soups = AddNote(document, document.Root(), "Soups", "Soups for the winter.");
        AddNote(document, *soups, "Tomato", "Tomatoes, basil and a little cream.");
        AddNote(document, document.Root(), "Teas", "Green tea with lemon.");
        document.SaveDocument(folder_.PathOf("Recipes.vesk"), manager_.Templates().front());
        std::ofstream(folder_.PathOf("Teas.csv"))
            << "Name;Colour;Origin\nSencha;green;Japan\nAssam;black;India\n";
        std::ofstream(folder_.PathOf("password.txt")) << "kettle and cup\n";
    }
};

TEST_F(CliHelpPage, EveryExampleRunsOnTheSampleDocument)
{
    SaveRecipes();
    const std::vector<std::string> examples = ExampleLines();
    ASSERT_FALSE(examples.empty());
    // The examples name their files as a user in the document's folder does.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    for (const std::string& example : examples) {
        std::vector<std::string> words = Words(example);
        ASSERT_EQ(words.front(), "vesk-cli") << example;
        words.erase(words.begin());
        const CliResult result = Run(words);
        EXPECT_EQ(result.status, 0) << example << "\n" << result.err;
        EXPECT_FALSE(result.out.empty() && words.front() != "convert" && words.front() != "print") << example;
    }
    std::filesystem::current_path(before);
}

} // namespace
} // namespace vesk
