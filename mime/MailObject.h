// CMailObject: one outgoing message in memory, as the mailer chains it for sending; it
// composes itself on first request and keeps the result.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk::mime {

struct ComposeEnvironment;

// The configuration values a new mail starts from.
struct SenderSettings {
    std::string name;              // the configured sender name
    std::string postmanSignature;  // the signature of mail sent by postman
};

// The fields of an Out-box entry a stored mail is sent again from.
struct StoredMail {
    std::string senderAddress;
    std::string to;
    std::string cc;
    std::string subject;
    int priority = 3;
    std::vector<std::string> attachmentPaths;
};

// Subjects are held in a 256-byte field.
inline constexpr std::size_t kMaxSubjectBytes = 255;

class CMailObject {
  public:
    using Callback = std::function<void(CMailObject&)>;

    // Create empty, then take the sender name and postman signature of the configuration.
    explicit CMailObject(const SenderSettings& settings);
    // A stored mail sent again: the entry's fields, the Subject cut to 255 bytes without
    // splitting a double-byte character of codePage, the names derived from the paths.
    static CMailObject FromStored(const SenderSettings& settings, const StoredMail& entry,
                                  std::string body, void* filedEntry, int codePage);

    // Back to empty, the configuration values included; the cache is dropped.
    void Reset();

    // The composed message, composed now if the cache is empty; fails when composing
    // does (an attachment given up), leaving the cache empty. Copies of the object share
    // the cached text.
    Result<std::shared_ptr<const std::string>> ComposedMessage(const ComposeEnvironment& env);
    void DropComposedMessage();
    bool HasComposedMessage() const { return m_composed != nullptr; }

    bool carriesPet = false;
    bool returnsGuest = false;  // sends a visiting pet home; never filed in the Out-box
    std::string senderName;
    std::string senderAddress;
    std::string to;  // comma-separated
    std::string subject;
    std::string cc;
    std::string body;  // local code page, may hold charset markers
    std::string signature;
    int priority = 3;                      // 3 is normal
    std::optional<std::string> petRecord;  // base64 text of the pet's travel record
    bool hasAttachments = false;
    std::vector<std::string> attachmentPaths;
    std::vector<std::string> attachmentNames;  // file name and extension of each path
    int messageKind = 0;                       // 0 is ordinary mail
    CMailObject* next = nullptr;               // the following mail of the outgoing chain
    Callback beforeSend;                       // just before the mail is composed for sending
    Callback afterSend;          // once the server took it (pet mail: also when sending failed)
    void* filedEntry = nullptr;  // the Out-box entry, owned by the remembered-mail list

  private:
    std::shared_ptr<const std::string> m_composed;
};

// The file name and extension of a path.
std::string FileNameOfPath(const std::string& path);

}  // namespace mk::mime
