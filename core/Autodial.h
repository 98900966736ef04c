#pragma once

#include <string>

// Dialing a telephone number through whatever telephony service the desktop offers.
namespace vesk {

class ITelephony {
public:
    virtual ~ITelephony() = default;

    // Whether a program that places calls is there at all.
    virtual bool Installed() const = 0;
    // Asks for a call to the number on behalf of the application, with no called party and no
    // comment. 0 when the request was taken, otherwise a negative result code.
    virtual int RequestMakeCall(const std::string& number, const std::string& appName) = 0;
};

// The text of a call request's result code, as the "Autodial failed" warning shows it.
std::string AutodialResultText(int code);

// Asks for the number in the "Dial Number" box, starting from the selected text, and hands it to
// the telephony service. A missing service and a refused request are shown; Cancel does nothing.
void Autodial(ITelephony& telephony, const std::string& selectedText);

} // namespace vesk
