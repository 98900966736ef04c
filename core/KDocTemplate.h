#pragma once

#include <cstdint>
#include <string>

// A file format the document framework can read or write: one template per format, registered
// with the document manager in the order the file dialogs list them.
namespace vesk {

class TStream;
class TKDocument;
class TKProgress;

// Template flags.
inline constexpr std::uint8_t tfNative = 1; // can be the document's own format
inline constexpr std::uint8_t tfCompound = 2; // data in the "CONTENTS" stream of a compound file
inline constexpr std::uint8_t tfImport = 4; // offered by Open and Import
inline constexpr std::uint8_t tfExport = 8; // offered by Export

// What a template reads from or writes to. Handed over by reference for one call; the template
// keeps none of it.
struct TDocIOContext {
    TStream* Stream = nullptr;
    TKDocument* Document = nullptr;
    TKProgress* Progress = nullptr;
    std::int32_t Reserved = 0;
};

class TKDocTemplate {
public:
    TKDocTemplate(std::string name, std::string description, std::string pattern, std::string defaultExt,
        std::uint16_t clipFormat, std::uint8_t flags);
    virtual ~TKDocTemplate() = default;

    TKDocTemplate(const TKDocTemplate&) = delete;
    TKDocTemplate& operator=(const TKDocTemplate&) = delete;

    const std::string& Name() const noexcept { return name_; }
    const std::string& Description() const noexcept { return description_; }
    const std::string& Pattern() const noexcept { return pattern_; }
    // Lower case, without the dot.
    const std::string& DefaultExt() const noexcept { return defaultExt_; }
    std::uint16_t ClipFormat() const noexcept { return clipFormat_; }
    // Bits 4 to 7 may be set by a registration and mean nothing.
    std::uint8_t Flags() const noexcept { return flags_; }
    bool HasFlag(std::uint8_t flag) const noexcept { return (flags_ & flag) != 0; }

    // Looks at the start of the stream and says whether it holds this format. May read.
    virtual bool CanRead(TStream& stream) = 0;
    // Fills the context's document from the context's stream.
    virtual void Read(TDocIOContext& context) = 0;
    // Writes the context's document to the context's stream.
    virtual void Write(TDocIOContext& context) = 0;
    // False when Write keeps the document's summary inside its encrypted contents: the summary
    // stream of the compound file then holds the application name alone.
    virtual bool SummaryInClear(const TKDocument&) const { return true; }

private:
    std::string name_;
    std::string description_;
    std::string pattern_;
    std::string defaultExt_;
    std::uint16_t clipFormat_;
    std::uint8_t flags_;
};

} // namespace vesk
