#pragma once

#include <QString>
#include <QStringList>

// The program's command line: switches start with "-" or "/" (a slash switch is one word that
// names no file, so absolute paths stay file names); "-p" and "-print" (exactly, so
// letter case matters) ask for print mode; other switches belong to the automation side and are
// skipped. The first argument that is not a switch names the document; the rest is ignored.
namespace vesk {

struct TMainCommandLine {
    bool printMode = false;
    QString fileName; // empty: none
};

TMainCommandLine ParseMainCommandLine(const QStringList& arguments);

} // namespace vesk
