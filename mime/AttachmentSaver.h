// Saving attachments as files into the attachments folder: a free name is found by
// putting "0" in front, files are created new and never through an existing link.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace mk::mime {

// Longest file name the file systems we run on accept (NAME_MAX). A name that the "0"
// prefixes would push past it fails instead of looping.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The attachments folder: the data folder joined with the folder name of the language
// pack. Fails when that name is empty or is not a single plain folder name.
Result<std::string> AttachmentsFolder(const std::string& dataFolder, std::string_view folderName);

class AttachmentSaver {
  public:
    // desktopFolder: where the "Attach Link" goes when this saver creates the folder;
    // empty for none.
    AttachmentSaver(std::string folder, std::string desktopFolder, int codePage);

    const std::string& Folder() const { return m_folder; }

    // Cleans the name, creates the folder if needed (and then the link), puts "0" in
    // front of the name while a file of that name exists, and writes the content to a
    // newly created file. Returns the name used. Nothing is left behind on failure.
    Result<std::string> Save(std::string_view name, std::string_view content);

  private:
    Status EnsureFolder();

    std::string m_folder;
    std::string m_desktopFolder;
    int m_codePage;
};

}  // namespace mk::mime
