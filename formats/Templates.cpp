#include "formats/Templates.h"

#include "core/KDocManager.h"
#include "formats/ClipFormats.h"
#include "storage/Vesk2File.h"

#include <memory>

namespace vesk {

void RegisterTemplates(TKDocManager& manager)
{
    manager.RegisterTemplate(std::make_unique<TVesk2Template>(cfVeskNote));
    // The legacy format follows the native one, then the import and export formats in this
    // order: Cardfile, Vault, RTF, CSV and Text.
}

} // namespace vesk
