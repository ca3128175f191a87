/*
 * Saves attachment content as new files in the attachments folder. AttachmentsFolder builds the
 * folder path. Save cleans the name, then calls EnsureFolder, which creates the folder with mode
 * 0700 and, only when it creates it, the desktop link. Save then looks for a free name by
 * prepending "0" and writes through a file it creates exclusively.
 */
#include "mime/AttachmentSaver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "mime/AttachLink.h"
#include "mime/AttachmentName.h"

namespace mk::mime {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat: a dangling link is a name in use too.
    return ::lstat(path.c_str(), &st) == 0;
}

// write may accept only part of the buffer, so this loops until every byte is out; EINTR retries,
// and a zero or negative result fails.
Status WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Error{"attachment: cannot write the file", std::nullopt};
        done += static_cast<std::size_t>(n);
    }
    return Ok{};
}

}  // namespace

Result<std::string> AttachmentsFolder(const std::string& dataFolder, std::string_view folderName) {
    // The set is built with an explicit length of 2 so the NUL byte is in it; "a/b" or a name
    // holding NUL fails.
    if (folderName.empty() || folderName == "." || folderName == ".." ||
        folderName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return Error{"attachments folder name is not a plain folder name", std::nullopt};
    return dataFolder + "/" + std::string(folderName);
}

AttachmentSaver::AttachmentSaver(std::string folder, std::string desktopFolder, int codePage)
    : m_folder(std::move(folder)),
      m_desktopFolder(std::move(desktopFolder)),
      m_codePage(codePage) {}

Status AttachmentSaver::EnsureFolder() {
    if (m_folder.empty())
        return Error{"attachment: no attachments folder", std::nullopt};
    if (::mkdir(m_folder.c_str(), 0700) == 0) {
        // Only the run that creates the folder places the link, so it is made once.
        if (!m_desktopFolder.empty())
            CreateAttachLink(m_desktopFolder, m_folder);
        return Ok{};
    }
    struct stat st {};
    // errno still holds mkdir's result here, since stat runs only after the check; an existing
    // non-folder of that name is an error.
    if (errno == EEXIST && ::stat(m_folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return Ok{};
    return Error{"attachment: cannot create the attachments folder", std::nullopt};
}

Result<std::string> AttachmentSaver::Save(std::string_view name, std::string_view content) {
    // The cleaned name is never empty: at worst it is "no_filename" or "invalid_filename".
    std::string fileName = CleanAttachmentName(name, m_codePage);
    MK_TRY(EnsureFolder());
    for (;;) {
        // Each retry adds one byte: "a.txt" becomes "0a.txt", then "00a.txt", until the name would
        // pass 255 bytes.
        if (fileName.size() > kMaxFileNameBytes)
            return Error{"attachment: no free name within the file name limit", std::nullopt};
        const std::string path = m_folder + "/" + fileName;
        if (Exists(path)) {
            fileName.insert(0, 1, '0');
            continue;
        }
        // O_EXCL with O_NOFOLLOW: a name taken in the meantime, or a planted link, makes
        // the open fail instead of writing through it.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            fileName.insert(0, 1, '0');
            continue;
        }
        if (fd < 0)
            return Error{"attachment: cannot create the file", std::nullopt};
        Status written = WriteAll(fd, content);
        // A failed close also counts as a write failure, but never replaces an earlier write
        // error.
        if (::close(fd) != 0 && written.ok())
            written = Error{"attachment: cannot write the file", std::nullopt};
        if (!written.ok()) {
            ::unlink(path.c_str());
            return written.error();
        }
        return fileName;
    }
}

}  // namespace mk::mime
