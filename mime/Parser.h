// The parser of received mail: splits one message into its tree of parts, assembles the
// text the reader shows, saves the attachments, and reports the header summary, the pet
// part and who sent the mail.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mime/HeaderSummary.h"
#include "mime/PartClassify.h"
#include "mime/PartTree.h"

namespace mk::mime {

// Limits on hostile mail. Past each one parsing degrades instead of failing: the text not
// split stays in its container's body and is still stored and shown.
//
// Every level of nesting is one more recursive call and one more scan of the same bytes
// for delimiters, so the work grows with depth times size; real mail nests three or four
// deep, and a 100 MB message nested to the limit still parses in seconds.
inline constexpr int kMaxPartDepth = 32;
// Each part costs a node, a classification and possibly a file; a message of millions of
// empty parts would otherwise turn a few megabytes into gigabytes of work.
inline constexpr std::size_t kMaxParts = 10000;
// A header block ends at the first empty line, or after the last line end within this
// many bytes; the rest counts as body. Header blocks are copied, converted and searched
// field by field; real ones take a few kilobytes.
inline constexpr std::size_t kMaxHeaderBytes = 256 * 1024;
// A delimiter line is compared against the boundary byte by byte; MIME allows 70 bytes.
// A container with a longer boundary is not split.
inline constexpr std::size_t kMaxBoundaryBytes = 200;

// The language texts the attachment notice is built from (ids 7520 to 7522).
struct AttachmentNoticeTexts {
    std::string savedAs;   // 7520, before the file name
    std::string saved;     // 7521, after the file name
    std::string inFolder;  // 7522, after the folder
};

struct ParserSettings {
    int interfaceLanguage = 1033;
    AttachmentNoticeTexts notice;
    // The attachments folder; empty: attachments are decoded but not written, and the
    // display text keeps their bodies as received.
    std::string attachmentsFolder;
    // Where "Attach Link" goes when the attachments folder is created; empty: nowhere.
    std::string desktopFolder;
};

class CProcMailBody2 : public CMailPartArray {
  public:
    explicit CProcMailBody2(ParserSettings settings);

    // Splits the message into parts and fills the top-level fields and the header
    // summary. The parser keeps the text; part bodies point into it. Never fails: text
    // that cannot be split stays a body.
    void Parse(std::string message);

    // The text for the reader, assembled from the tree: text parts decoded to the local
    // code page, each attachment saved and replaced by two notice lines. Also takes the
    // pet part's text and the sender language. Call once: it writes the attachments.
    std::string DisplayText();

    // The message text as given to Parse; every part body points into it.
    std::string_view MessageText() const { return m_message; }

    // The message's header block unfolded and decoded as a whole.
    std::string DecodedHeaderBlock() const;

    bool hasMimeVersion = false;
    bool senderIsMossKit = false;
    bool petPartFound = false;
    bool attachmentsSaved = false;
    bool topLevelMultipart = false;
    std::string topLevelBoundary;  // upper-case
    std::string xMailer;
    std::string petPartText;
    HeaderSummary summary;
    const CMailPart* rootMessagePart = nullptr;
    int senderLanguage = 0;                     // 0 until a pet part names the sender's language
    std::vector<std::string> savedAttachments;  // file names, in the order saved

  private:
    void ParsePart(std::string_view text, bool nested);
    void SplitMultipart(CMailPart& container, std::string_view body, std::string_view boundary);
    void AppendTree(const CMailPart* first, std::string& out);
    void AppendPart(const CMailPart& part, const PartClass& c, std::string& out);
    void AppendAppleDouble(const CMailPart& part, std::string& out);
    void AppendAppleSingle(const CMailPart& part, std::string& out);
    // Saves the decoded content under the (uncleaned) name and appends the two notice
    // lines; appends fallback, the body as received, when there is no content or saving
    // fails.
    void SaveFile(std::string_view name, std::optional<std::string_view> content,
                  std::string_view fallback, std::string& out);

    ParserSettings m_settings;
    std::string m_message;
};

}  // namespace mk::mime
