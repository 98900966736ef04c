// Plain text import, split into notes at separator lines.

#include "TemplateFuzz.h"
#include "formats/TextFile.h"

VESK_TEMPLATE_FUZZER(std::make_unique<vesk::TTextTemplate>())
