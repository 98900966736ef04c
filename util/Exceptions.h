#pragma once

#include <stdexcept>
#include <string>

// The exception families of the program. Every failure carries a fixed English message that
// the user sees as it stands, so the classes add no formatting of their own.
namespace vesk {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A required object argument was missing.
class ENilPointer : public Exception {
public:
    using Exception::Exception;
};

// An index, a length or a value outside its allowed range.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Text that could not be converted into a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An operation the object does not offer, such as reading a format that can only be written.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EInvalidPassword : public Exception {
public:
    using Exception::Exception;
};

// Document framework errors, with the three kinds the framework reports on loading.
class EDocView : public Exception {
public:
    using Exception::Exception;
};

class EFileFormat : public EDocView {
public:
    using EDocView::EDocView;
};

class EBadPassword : public EDocView {
public:
    using EDocView::EDocView;
};

class ECorruptFile : public EDocView {
public:
    using EDocView::EDocView;
};

class ESearchError : public Exception {
public:
    using Exception::Exception;
};

class EPrintout : public Exception {
public:
    using Exception::Exception;
};

// The platform could not give what an operation needed (memory, the capacity of a control).
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// The user cancelled a dialog that an operation cannot go on without. The operation ends with
// nothing changed and nothing shown: the places that report errors let this one pass quietly.
class ECancelled : public Exception {
public:
    ECancelled()
        : Exception("Cancelled")
    {
    }
};

// An internal consistency check failed; the message names the unit where it happened.
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const std::string& unit, const std::string& what)
        : Exception("Assertion failed (" + unit + "): " + what), unit_(unit)
    {
    }
    const std::string& unit() const noexcept { return unit_; }

private:
    std::string unit_;
};

} // namespace vesk

// Consistency checks stay on in release builds: valid input never reaches them, and a failed one
// must not silently corrupt a document.
#define VESK_ASSERT(unit, condition)                                                             \
    do {                                                                                         \
        if (!(condition))                                                                        \
            throw ::vesk::EAssertionFailed(unit, #condition);                                    \
    } while (false)
