// Vault import.

#include "TemplateFuzz.h"
#include "formats/VaultFile.h"

// The macro's single seed is the sample written without a password.
VESK_TEMPLATE_FUZZER(std::make_unique<vesk::TVaultTemplate>())
