#pragma once

#include <memory>
#include <string>

// The file operations a save is built from, gathered in one object so that tests can make any of
// them fail, and the path helpers of the document framework.
//
// A document is never written over its old file. The new file is written under a temporary name
// in the same folder, forced onto the disk, and then renamed over the old one, so that at every
// moment one complete version of the document exists under its name.
namespace vesk {

class TStream;

class TKFileSystem {
public:
    virtual ~TKFileSystem() = default;

    // Creates a new empty file in the folder of target, under a name no other file has
    // (".<name>.<pid>-<6 letters>~"), and returns its path. Temporaries of the same target left
    // by processes that no longer run are removed first. Raises EDocView "Unable to open/create
    // file" when the folder refuses.
    virtual std::string CreateTemporary(const std::string& target);

    // Every stream a template writes a new file through passes here first.
    virtual std::unique_ptr<TStream> WrapOutput(std::unique_ptr<TStream> stream);

    // Forces the file's bytes onto the disk; EWriteError when the disk refuses them.
    virtual void Sync(const std::string& path);

    // Renames from over to in one step and makes the rename itself durable. EDocView "Unable to
    // open/create file" when the rename fails; then both files are as they were.
    virtual void Replace(const std::string& from, const std::string& to);

    // Removes a file, quietly: used to clean up after a failure, which is already on its way.
    virtual void Remove(const std::string& path) noexcept;

    // The process's real file system.
    static TKFileSystem& Standard();
};

// True when a file exists under the name.
bool FileExists(const std::string& path);

// Refuses, before any format opens it, a file no document can be read from, with EDocView naming
// the cause: "File not found", "Permission denied", or a folder, named pipe, socket or device
// (reading a pipe would wait for a writer that may never come).
void CheckDocumentFile(const std::string& path);

// True when the file exists and cannot be written: no write permission bit is set for anyone
// (the Windows read-only attribute of this platform, which holds even for the superuser) or the
// process may not write it.
bool IsFileReadOnly(const std::string& path);

// The file name part of a path: everything after the last '/'.
std::string ExtractFileName(const std::string& path);

// The extension of the file name part, with its dot; empty when there is none.
std::string ExtractFileExt(const std::string& path);

// The path with the extension of its file name part replaced by extension (which carries its own
// dot), or extension appended when there was none.
std::string ChangeFileExt(const std::string& path, const std::string& extension);

// Copies a file to a backup name through a temporary and a rename, so an older backup is only
// replaced by a complete one. False when the source cannot be read or the copy fails; the
// temporary is removed then.
bool CopyToBackup(TKFileSystem& fileSystem, const std::string& source, const std::string& backup);

} // namespace vesk
