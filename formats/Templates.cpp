#include "formats/Templates.h"

#include "core/KDocManager.h"
#include "formats/ClipFormats.h"
#include "formats/RTFFile.h"
#include "formats/TextFile.h"
#include "storage/Vesk2File.h"

#include <memory>

namespace vesk {

void RegisterTemplates(TKDocManager& manager)
{
    manager.RegisterTemplate(std::make_unique<TVesk2Template>(cfVeskNote));
    // The legacy format follows the native one, then the import and export formats in this
    // order: Cardfile, Vault, RTF, CSV and Text.
    manager.RegisterTemplate(std::make_unique<TRTFTemplate>());
    manager.RegisterTemplate(std::make_unique<TTextTemplate>());
}

} // namespace vesk
