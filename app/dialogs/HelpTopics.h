#pragma once

#include <QString>
#include <span>

// Where each help context number leads: a page of the help folder and an anchor on it.
namespace vesk {

struct THelpTopic {
    int context;
    const char* page; // file name in the help folder
    const char* anchor; // an id on that page
};

std::span<const THelpTopic> HelpTopics();

// The topic of the context, or nullptr for a number no topic carries.
const THelpTopic* FindHelpTopic(int context);

// The folder of the help pages: share/vesk/help beside the program's bin folder when installed,
// else the copy in the build tree. Empty when neither holds the pages.
QString HelpFolder();

} // namespace vesk
