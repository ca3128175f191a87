// CMakeMailBody2: turns one outgoing mail into the text of an Internet message, header
// block and body, with the lines the SMTP client sends as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "mime/ComposeHost.h"
#include "mime/MailObject.h"
#include "mime/MailStamp.h"

namespace mk::mime {

struct ComposeEnvironment {
    int systemLanguage = 1033;       // decides header encoding, kana widening, markers, the tag
    ComposeHost* host = nullptr;     // attachments; required when the mail has any
    std::optional<MailStamp> stamp;  // the date and id to write; the clock's when absent
};

// The character set, transfer encoding and "mixed" flag every text part of a message
// shares.
struct CharsetLabel {
    std::string_view charset;
    std::string_view transferEncoding;
    bool mixed = false;
    bool operator==(const CharsetLabel&) const = default;
};

// The label chosen from the markers of the body, with the signature marker of the system
// language added when there is a signature. Unmarked text with bytes of 0x80 and above on a
// single-byte code page is "ISO-8859-1"/"8bit", so accented letters arrive intact.
CharsetLabel ChooseCharsetLabel(std::string_view body, std::string_view signature,
                                int systemLanguage);

// The signature marker and pet-part language tag of a system language.
std::string_view SignatureMarkerOf(int systemLanguage);
std::string_view PetLanguageTagOf(int systemLanguage);

class CMakeMailBody2 {
  public:
    explicit CMakeMailBody2(const CMailObject& mail) : m_mail(mail) {}

    // The whole message, each line ended by CR LF (base64 lines of the pet record and the
    // attachments by a single CR), dot-stuffed piece by piece. Fails when the user gives
    // up on a missing attachment or a name that cannot be sent, or a file cannot be read.
    Result<std::string> Compose(const ComposeEnvironment& env) const;

  private:
    CMailObject m_mail;
};

}  // namespace mk::mime
