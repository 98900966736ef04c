/*
 * Maps telephony result codes to texts and runs the dial command. Autodial asks for a number,
 * checks that a telephony service exists, requests the call and warns when the result is negative.
 * Cancelling the prompt ends it quietly.
 */
#include "core/Autodial.h"

#include "core/Prompts.h"

#include <array>

namespace vesk {

namespace {

// Result codes 0 down to -18, in that order. The texts are those Vesk+ 2.0 shows, spelling
// included.
constexpr std::array<const char*, 19> kResultTexts = {
    "Connected",
    "Dropped",
    "No recipient",
    "Request queue full",
    "Invalid destination",
    "Invalid window",
    "Invalid device class",
    "Invalid device id",
    "Device class unavailable",
    "Device unavailable",
    "Device already in use",
    "Engaged/busy",
    "No answer",
    "Unavailable",
    "Unknown window",
    "Unknown request",
    "Requst failed",
    "Request cancelled",
    "Invalid pointer",
};

constexpr const char* kApplicationName = "Vesk+";

} // namespace

std::string AutodialResultText(int code)
{
    // A code maps to the entry at its negation: -11 gives "Engaged/busy". Positive codes and codes
    // below -18 fall through to the fallback, as in "Undefined Error -19".
    if (code <= 0 && -code < static_cast<int>(kResultTexts.size()))
        return kResultTexts[static_cast<std::size_t>(-code)];
    return "Undefined Error " + std::to_string(code);
}

void Autodial(ITelephony& telephony, const std::string& selectedText)
{
    const std::optional<std::string> number
        = prompts().inputText("Dial Number", "Number to dial", selectedText);
    // A null optional means the dialog was cancelled.
    if (!number)
        return;
    // The service is checked only after the number is entered, so the dialog shows even where no
    // service exists.
    if (!telephony.Installed()) {
        prompts().message(MessageKind::Error,
            "Telephony does not appear to be installed on your system,\r\nso the Autodial feature cannot be "
            "used.",
            "");
        return;
    }
    const int result = telephony.RequestMakeCall(*number, kApplicationName);
    // Only negative results are reported; 0 and any positive value pass silently.
    if (result < 0)
        prompts().message(MessageKind::Warning, "Autodial failed:\r\n" + AutodialResultText(result), "");
}

} // namespace vesk
