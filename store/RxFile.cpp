// Filing received mail: parse, take a visiting pet, store the block and its entry.
#include "store/GuestQueue.h"
#include "store/MailFile.h"
#include "store/ReceivedPet.h"

namespace mk {
namespace {

// The summary copy the parser's header summary makes: texts, priority, attachments.
CTOC SummaryEntry(const mime::CProcMailBody2& parser) {
    CTOC entry;
    entry.SetFrom(parser.summary.from);
    entry.SetTo(parser.summary.to);
    entry.SetCC(parser.summary.cc);
    entry.SetSubject(parser.summary.subject);
    entry.SetDate(parser.summary.date);
    const int priority = parser.summary.priority;
    entry.SetPriority(static_cast<std::uint8_t>(priority >= 0 && priority <= 255 ? priority : 3));
    entry.SetAttachmentFlag(parser.attachmentsSaved ? 1 : 0);
    entry.SetAttachments(parser.savedAttachments);
    return entry;
}

}  // namespace

Result<int> CRxFile::StoreReceived(std::string raw, const ReceiveContext& context) {
    mime::CProcMailBody2 parser(context.parser);
    parser.Parse(std::move(raw));
    // The display text comes first: assembling it is what finds the pet part.
    const std::string body = parser.DisplayText();
    const std::string header = parser.DecodedHeaderBlock() + "\r\n";
    const CTOC summary = SummaryEntry(parser);

    std::optional<CPetProperty> guest;
    if (parser.petPartFound && !parser.petPartText.empty() && context.guests &&
        context.guests->HasRoom()) {
        // A pet that does not decode leaves an ordinary mail; nothing is reported.
        if (auto pet = DecodeReceivedPet(parser.petPartText))
            guest = std::move(*pet);
    }

    CTOC entry = summary;
    entry.SetState(TocState::kUnread);
    entry.SetPetFlag(guest ? 1 : 0);
    entry.SetReceivedFlag(1);
    entry.SetMessageId(NewMessageId());
    const int index = MK_TRY(AppendBlock(header, body, entry));
    // Only a stored mail sends its pet visiting: a mail that failed to go in will be
    // fetched again, pet and all.
    if (guest)
        (void)context.guests->Enqueue(*guest, summary, parser.xMailer, parser.senderLanguage);
    return index;
}

}  // namespace mk
