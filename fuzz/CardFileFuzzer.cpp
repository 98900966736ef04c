// Cardfile import.

#include "TemplateFuzz.h"
#include "formats/CardFile.h"

// Runs the shared template fuzz harness over the Cardfile import template.
VESK_TEMPLATE_FUZZER(std::make_unique<vesk::TCardTemplate>())
