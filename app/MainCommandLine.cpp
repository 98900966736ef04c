#include "app/MainCommandLine.h"

#include <QFileInfo>

namespace vesk {

namespace {

// On Linux an absolute path starts with "/" too: a slash switch is a single word ("/print",
// "/REGSERVER") that names no existing file.
bool IsSwitch(const QString& argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return argument.size() > 1;
    return argument.startsWith(QLatin1Char('/')) && argument.size() > 1
        && argument.indexOf(QLatin1Char('/'), 1) < 0 && !QFileInfo::exists(argument);
}

} // namespace

TMainCommandLine ParseMainCommandLine(const QStringList& arguments)
{
    TMainCommandLine result;
    for (const QString& argument : arguments) {
        if (!IsSwitch(argument)) {
            result.fileName = argument;
            break;
        }
        const QString name = argument.mid(1);
        if (name == QLatin1String("p") || name == QLatin1String("print"))
            result.printMode = true;
    }
    return result;
}

} // namespace vesk
