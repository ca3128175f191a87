/*
 * Builds CMailObject values from configuration or from a stored Out-box entry and caches the
 * composed message text. FromStored fills the fields and cuts the Subject with CutSubject.
 * ComposedMessage runs CMakeMailBody2 once and hands out the same shared text until
 * DropComposedMessage or Reset clears it.
 */
#include "mime/MailObject.h"

#include <cstdint>

#include "mime/CodePageConvert.h"
#include "mime/Composer.h"

namespace mk::mime {

namespace {

// The Subject cut to 255 bytes; when that would leave the first byte of a double-byte
// character at the end, to 254.
std::string CutSubject(const std::string& subject, int codePage) {
    if (subject.size() <= kMaxSubjectBytes)
        return subject;
    std::size_t i = 0;
    // Steps by whole characters: a lead byte at index 254 stops the cut at 254 bytes, while a pair
    // starting at 253 ends exactly at 255.
    while (i < kMaxSubjectBytes) {
        const bool pair = IsLeadByteIn(codePage, static_cast<std::uint8_t>(subject[i]));
        if (pair && i + 1 == kMaxSubjectBytes)
            break;
        i += pair ? 2 : 1;
    }
    return subject.substr(0, i);
}

}  // namespace

std::string FileNameOfPath(const std::string& path) {
    // Only '/' separates: a path without one is its own name, and one ending in '/' gives an empty
    // name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

CMailObject::CMailObject(const SenderSettings& settings)
    : senderName(settings.name), signature(settings.postmanSignature) {}

CMailObject CMailObject::FromStored(const SenderSettings& settings, const StoredMail& entry,
                                    std::string body, void* filedEntry, int codePage) {
    CMailObject mail(settings);
    mail.senderAddress = entry.senderAddress;
    mail.to = entry.to;
    mail.cc = entry.cc;
    mail.priority = entry.priority;
    mail.subject = CutSubject(entry.subject, codePage);
    mail.body = std::move(body);
    mail.filedEntry = filedEntry;
    if (!entry.attachmentPaths.empty()) {
        mail.hasAttachments = true;
        mail.attachmentPaths = entry.attachmentPaths;
        for (const std::string& path : entry.attachmentPaths)
            mail.attachmentNames.push_back(FileNameOfPath(path));
    }
    return mail;
}

void CMailObject::Reset() {
    *this = CMailObject(SenderSettings{});
}

Result<std::shared_ptr<const std::string>> CMailObject::ComposedMessage(
    const ComposeEnvironment& env) {
    // Once the text is cached, later changes to the fields do not reach it until
    // DropComposedMessage is called.
    if (m_composed)
        return m_composed;
    auto text = CMakeMailBody2(*this).Compose(env);
    if (!text)
        return text.error();
    m_composed = std::make_shared<const std::string>(std::move(*text));
    return m_composed;
}

void CMailObject::DropComposedMessage() {
    m_composed.reset();
}

}  // namespace mk::mime
