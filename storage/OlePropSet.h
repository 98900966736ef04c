#pragma once

#include "util/DateTime.h"

#include <cstdint>
#include <string>

// The document's summary information, kept in the standard summary-information property set
// stream of its compound file. The property set is encoded here, byte for byte, rather than by
// the compound-file engine, so that the files match those written by Vesk+ 2.0.
namespace vesk {

class TKOleStorage;
class TStream;

// The name of the stream in the root storage, starting with the character 5.
inline const std::string SummaryStreamName = "\005SummaryInformation";

// The flags of Security, with the bit values the property stores.
inline constexpr std::uint8_t secPasswordProtected = 1;
inline constexpr std::uint8_t secReadOnlyRecommended = 2;
inline constexpr std::uint8_t secReadOnlyEnforced = 4;
inline constexpr std::uint8_t secLockedForAnnotations = 8;
inline constexpr std::uint8_t secAllFlags = 15;

class TSummaryInformation {
public:
    // Created := now; RevNumber := 1; EditStart := Created; everything else empty or 0.
    TSummaryInformation();

    // The setters of texts, RevNumber, EditTime, LastPrinted and LastSaved mark the summary
    // modified only for a new value; those of the counts and Security always do.
    const std::string& Title() const noexcept { return title_; }
    void SetTitle(const std::string& value) { assignText(title_, value); }
    const std::string& Subject() const noexcept { return subject_; }
    void SetSubject(const std::string& value) { assignText(subject_, value); }
    const std::string& Author() const noexcept { return author_; }
    void SetAuthor(const std::string& value) { assignText(author_, value); }
    const std::string& Keywords() const noexcept { return keywords_; }
    void SetKeywords(const std::string& value) { assignText(keywords_, value); }
    const std::string& Comments() const noexcept { return comments_; }
    void SetComments(const std::string& value) { assignText(comments_, value); }
    const std::string& Template() const noexcept { return template_; }
    void SetTemplate(const std::string& value) { assignText(template_, value); }
    const std::string& LastAuthor() const noexcept { return lastAuthor_; }
    void SetLastAuthor(const std::string& value) { assignText(lastAuthor_, value); }
    const std::string& AppName() const noexcept { return appName_; }
    void SetAppName(const std::string& value) { assignText(appName_, value); }

    std::int32_t RevNumber() const noexcept { return revNumber_; }
    void SetRevNumber(std::int32_t value);
    // Seconds.
    std::int32_t EditTime() const noexcept { return editTime_; }
    void SetEditTime(std::int32_t value);
    TDateTime LastPrinted() const noexcept { return lastPrinted_; }
    void SetLastPrinted(TDateTime value);
    TDateTime LastSaved() const noexcept { return lastSaved_; }
    void SetLastSaved(TDateTime value);
    // Leaves Modified as it is.
    TDateTime Created() const noexcept { return created_; }
    void SetCreated(TDateTime value) { created_ = value; }

    std::int32_t PageCount() const noexcept { return pageCount_; }
    void SetPageCount(std::int32_t value);
    std::int32_t WordCount() const noexcept { return wordCount_; }
    void SetWordCount(std::int32_t value);
    std::int32_t CharCount() const noexcept { return charCount_; }
    void SetCharCount(std::int32_t value);
    // Any combination of the sec... flags; other bits are dropped.
    std::uint8_t Security() const noexcept { return security_; }
    void SetSecurity(std::uint8_t value);

    bool Modified() const noexcept { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    // When the current stretch of editing time began.
    TDateTime EditStart() const noexcept { return editStart_; }
    void SetEditStart(TDateTime value) { editStart_ = value; }

    // Reads the property set, then counts the revision up, so that in memory RevNumber is the
    // number the next save stores; Modified := false; EditStart := now.
    void LoadFromStorage(TKOleStorage& storage);
    // Adds the time since EditStart to EditTime, writes the property set (replacing an old
    // one), then counts the revision up; Modified := false.
    void SaveToStorage(TKOleStorage& storage);
    // The same two on a stream of its own that holds the property set alone (a document that
    // keeps its summary inside its encrypted contents).
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);

    // The property set alone, from and to the stream's start; the storage operations above
    // wrap these with the summary stream and the bookkeeping of revisions and editing time.
    // Reading assigns every property it accepts through its setter until the first failure.
    void ReadPropertySet(TStream& stream);
    void WritePropertySet(TStream& stream) const;

private:
    void assignText(std::string& field, const std::string& value);

    std::string title_;
    std::string subject_;
    std::string author_;
    std::string keywords_;
    std::string comments_;
    std::string template_;
    std::string lastAuthor_;
    std::string appName_;
    std::int32_t revNumber_ = 1;
    std::int32_t editTime_ = 0;
    TDateTime lastPrinted_ = 0;
    TDateTime created_ = 0;
    TDateTime lastSaved_ = 0;
    std::int32_t pageCount_ = 0;
    std::int32_t wordCount_ = 0;
    std::int32_t charCount_ = 0;
    std::uint8_t security_ = 0;
    bool modified_ = false;
    TDateTime editStart_ = 0;
};

} // namespace vesk
