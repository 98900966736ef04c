#pragma once

// A PDF read back with poppler's tools (pdftotext, pdfinfo, pdffonts), which know nothing of how
// Vesk+ wrote it: the printing tests check what a reader of the file finds in it.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vesk::test {

inline std::string RunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput().toStdString();
}

// The text of each page, in the order pdftotext finds it: "-layout" keeps the places of the
// words on the page, "-raw" the order in which they were drawn.
inline std::vector<std::string> PdfPages(const std::string& path, const char* mode = "-layout")
{
    const std::string text = RunPoppler(QStringLiteral("pdftotext"),
        { QString::fromLatin1(mode), QString::fromStdString(path), QStringLiteral("-") });
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
        pages.push_back(text.substr(start, feed - start));
    return pages;
}

inline int PdfPageCount(const std::string& path)
{
    const QString info
        = QString::fromStdString(RunPoppler(QStringLiteral("pdfinfo"), { QString::fromStdString(path) }));
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
              .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// pdfinfo's "Page size:" of the first page, such as "612 x 792 pts (letter)".
inline std::string PdfPageSize(const std::string& path)
{
    const QString info
        = QString::fromStdString(RunPoppler(QStringLiteral("pdfinfo"), { QString::fromStdString(path) }));
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Page size:\\s+(.*)$"), QRegularExpression::MultilineOption)
              .match(info);
    return match.captured(1).toStdString();
}

// The names of the fonts the file uses.
inline std::string PdfFonts(const std::string& path)
{
    return RunPoppler(QStringLiteral("pdffonts"), { QString::fromStdString(path) });
}

// A word with the top left and the right edge of its box, in points from the page's top left
// corner.
struct PdfWord {
    int page;
    double x;
    double y;
    double right;
    std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::string& path)
{
    const QString html = QString::fromStdString(RunPoppler(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-") }));
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int pageNumber = 0;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(page))
            ++pageNumber;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            words.push_back({ pageNumber, match.captured(1).toDouble(), match.captured(2).toDouble(),
                match.captured(3).toDouble(), match.captured(4).toStdString() });
    }
    return words;
}

// The lines of a page's text with their blanks trimmed, empty lines left out.
inline std::vector<std::string> TextLines(const std::string& page)
{
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(page).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.push_back(trimmed.toStdString());
    }
    return lines;
}

} // namespace vesk::test
