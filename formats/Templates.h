#pragma once

// The file formats of the program, registered with a document manager in the order the file
// dialogs list them; the first is the format of new documents. The desktop program and vesk-cli
// both register through here, so they read and write exactly the same formats.
namespace vesk {

class TKDocManager;

void RegisterTemplates(TKDocManager& manager);

} // namespace vesk
