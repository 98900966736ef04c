#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tells from the bytes of an RTF document, without reading it, that its plain text (as
// RtfReader::readPlainText gives it) lacks one of some ASCII letters or digits. A search for a
// word passes over most notes this way at the speed of a byte scan instead of the reader's.
//
// Such a character reaches the plain text only as itself, as an \'hh escape or as a \uN
// character: the code pages this is trusted with never turn other bytes into one, and no control
// word stands for one. The bytes are looked at without reading them as RTF (a letter of a control
// word counts, an escape counts wherever it stands), so a document is never ruled out by reading
// it otherwise than the reader; one that names any other code page is never ruled out.
namespace vesk {

class RtfLetterSieve {
public:
    // Each entry: the bytes any of which counts as one character wanted (a letter in both its
    // cases, say). An entry with a byte that is no ASCII letter or digit is left out: the sieve
    // then asks less, never more.
    explicit RtfLetterSieve(std::vector<std::string> wanted);

    // False only when the plain text of the document holds no byte of some entry. Meant for RTF
    // documents alone: the plain text of other bytes is not theirs as RTF would read them.
    bool mayHoldAll(std::string_view rtf) const;

    // Whether any entry was kept: without one, every document may hold all.
    bool tellsApart() const { return !entries_.empty(); }

private:
    std::vector<std::string> entries_;
};

} // namespace vesk
