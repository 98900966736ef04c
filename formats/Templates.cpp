#include "formats/Templates.h"

#include "core/KDocManager.h"
#include "formats/CSVFile.h"
#include "formats/CardFile.h"
#include "formats/ClipFormats.h"
#include "formats/RTFFile.h"
#include "formats/TextFile.h"
#include "formats/VaultFile.h"
#include "native/Vesk1File.h"
#include "native/Vesk2File.h"

#include <memory>

namespace vesk {

void RegisterTemplates(TKDocManager& manager)
{
    // The order decides which template reads a ".vesk" file found by its extension: the native
    // format is tried first, and a legacy file, which is no compound file, falls through to the
    // legacy template.
    manager.RegisterTemplate(std::make_unique<TVesk2Template>(cfVeskNote));
    manager.RegisterTemplate(std::make_unique<TVesk1Template>());
    // The import and export formats follow, in the order the file dialogs list them.
    manager.RegisterTemplate(std::make_unique<TCardTemplate>());
    manager.RegisterTemplate(std::make_unique<TVaultTemplate>());
    manager.RegisterTemplate(std::make_unique<TRTFTemplate>());
    manager.RegisterTemplate(std::make_unique<TCSVTemplate>());
    manager.RegisterTemplate(std::make_unique<TTextTemplate>());
}

} // namespace vesk
