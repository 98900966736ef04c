#pragma once

#include <QEvent>

// The request that hides the main window (a parameter below 1) or shows it again (any other),
// posted to it so that it acts once the window that asked is up or gone: the print preview hides
// the main window while it shows. Its number is 1025, the first user-defined message number.
namespace vesk {

class THideShowRequest : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1025);

    explicit THideShowRequest(int parameter)
        : QEvent(kType)
        , Parameter(parameter)
    {
    }

    const int Parameter;
};

} // namespace vesk
