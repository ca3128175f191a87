// The configuration stream, all integers little-endian. On disk the stream is normally
// held in a packed image; this file sees it expanded.
//
//   #   field                                    form
//   1   marker                                   uint32 "W210" (older: "W200")
//   2   SMTP server                              cstr (text, then a 0 byte)
//   3   POP server                               cstr  } older layout: one cstr
//   4   POP account                              cstr  } "account@server"
//   5   mail address, local part                 cstr
//   6   mail address, domain                     cstr
//   7   user name                                cstr
//   8   password saved                           uint32 boolean
//   9   password                                 saved: uint16 count n, n scrambled bytes;
//                                                not saved: uint32 0
//   10  leave mail on the server                 uint32 boolean
//   11  periodic mail check                      uint16 boolean
//   12  check interval, minutes                  uint16
//   13  reserved                                 uint32, carried
//   14  keep sent mail                           uint32 boolean
//   15  postman signature                        lstr (uint32 count, bytes)
//   16  pet signature                            lstr
//   17  POP3 server state                        cstr
//   18  font character set                       uint32
//   19  use APOP                                 uint32 boolean
//   20  SMTP port                                uint32
//   21  POP3 port                                uint32
//   22  reserved                                 uint32, carried
//   23  unread mail only                         uint32 boolean
//   24  register visiting pets                   uint32 boolean
//   25  room package file name                   cstr
//   26  font name, font size                     cstr, uint32
//   27  foreign-language setting                 uint32   } absent in the
//   28  foreign setting for us-ascii mail        uint16   } older layout
//   29  sound on                                 uint32 boolean
//   30  reserved                                 uint32, carried
//   31  warn before sending with the pet         uint32 boolean
//   32  main window left, top                    2 x uint32
//   33  received list pane height                uint32
//   34  sent list pane height                    uint32
//   35  received list window left, top           2 x uint32
//   36  received list window width, height       2 x uint32
//   37  sent list window left, top               2 x uint32
//   38  sent list window width, height           2 x uint32
//   39  compose window left, top                 2 x uint32
//   40  compose window width, height             2 x uint32
//   41  closeness                                uint32
//   42  birthday month                           uint32
//   43  birthday day                             uint32
//   44  button panel style                       uint32
//   45  presents received                        uint32, carried
//   46  pet record                               see pet/PetProperty.cpp
//   47  30 cell definitions                      see behaviour/MindTables.cpp
//   48  30 weight tables                         59 x uint32 each
//   49  30 preference tables                     59 x (uint32, uint32) each
//   50  sleep bookkeeping                        4 x uint32
//
// Booleans are written 0 or 1; any non-zero value reads as true. Texts are bytes in the
// interface code page, never converted. Nothing may follow field 50: a stream with
// bytes left over is not one we wrote, so it is refused rather than half trusted.
#include "app/CfgFormat.h"

#include <algorithm>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {
namespace {

constexpr std::string_view kPasswordKey = "Quibrel";

// Older layout: account and server joined by "@" in one text.
constexpr std::size_t kMaxJoinedAccountBytes = 2 * kMaxCfgTextBytes + 1;

std::string_view Bounded(std::string_view s, std::size_t limit) {
    s = s.substr(0, s.find('\0'));
    return s.substr(0, std::min(s.size(), limit));
}

Result<bool> Bool32(ByteReader& in, const char* field) {
    return MK_TRY(in.u32le(field)) != 0;
}
Result<bool> Bool16(ByteReader& in, const char* field) {
    return MK_TRY(in.u16le(field)) != 0;
}

Result<CfgPoint> Point(ByteReader& in, const char* field) {
    CfgPoint p;
    p.x = MK_TRY(in.i32le(field));
    p.y = MK_TRY(in.i32le(field));
    return p;
}

void WritePoint(ByteWriter& out, const CfgPoint& p) {
    out.i32le(p.x);
    out.i32le(p.y);
}

Result<std::string> Text(ByteReader& in, const char* field) {
    return in.cstr(field, kMaxCfgTextBytes);
}

Status ReadPassword(ByteReader& in, CfgData& d) {
    if (!d.passwordSaved) {
        // Written as uint32 0 when the password is not kept; the value carries nothing.
        MK_TRY(in.u32le("password placeholder"));
        d.password.clear();
        return Ok{};
    }
    const std::size_t at = in.position();
    const std::uint16_t n = MK_TRY(in.u16le("password length"));
    if (n > kMaxCfgPasswordBytes || n > in.remaining())
        return Error::At("configuration: bad password length", at);
    auto bytes = MK_TRY(in.bytes(n, "password"));
    d.password = ScramblePassword(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return Ok{};
}

}  // namespace

std::string ScramblePassword(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] ^= kPasswordKey[i % kPasswordKey.size()];
    return out;
}

Result<ParsedConfig> ParseConfigStream(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    ParsedConfig parsed;
    CfgData& d = parsed.data;

    const std::uint32_t marker = MK_TRY(in.u32le("configuration marker"));
    if (marker == kCfgMarkerOlder) {
        parsed.layout = CfgLayout::kOlder;
    } else if (marker != kCfgMarkerCurrent) {
        return Error::At("configuration: unknown format marker", 0);
    }
    const bool older = parsed.layout == CfgLayout::kOlder;

    d.smtpServer = MK_TRY(Text(in, "SMTP server"));
    if (older) {
        const std::string joined = MK_TRY(in.cstr("POP account", kMaxJoinedAccountBytes));
        const std::size_t at = joined.find('@');
        d.popAccount = std::string(Bounded(joined.substr(0, at), kMaxCfgTextBytes));
        if (at != std::string::npos)
            d.popServer = std::string(Bounded(joined.substr(at + 1), kMaxCfgTextBytes));
    } else {
        d.popServer = MK_TRY(Text(in, "POP server"));
        d.popAccount = MK_TRY(Text(in, "POP account"));
    }
    d.mailLocalPart = MK_TRY(Text(in, "mail address"));
    d.mailDomain = MK_TRY(Text(in, "mail domain"));
    d.userName = MK_TRY(Text(in, "user name"));
    d.passwordSaved = MK_TRY(Bool32(in, "password saved"));
    MK_TRY(ReadPassword(in, d));
    d.leaveMailOnServer = MK_TRY(Bool32(in, "leave mail on server"));
    d.periodicCheck = MK_TRY(Bool16(in, "periodic check"));
    d.checkIntervalMinutes = MK_TRY(in.u16le("check interval"));
    d.reserved13 = MK_TRY(in.u32le("reserved flag"));
    d.keepSentMail = MK_TRY(Bool32(in, "keep sent mail"));
    d.postmanSignature = MK_TRY(in.lstr32("postman signature", kMaxCfgSignatureBytes));
    d.petSignature = MK_TRY(in.lstr32("pet signature", kMaxCfgSignatureBytes));
    d.popServerState = MK_TRY(in.cstr("POP3 server state", kMaxCfgServerStateBytes));
    d.fontCharset = MK_TRY(in.u32le("font character set"));
    d.useApop = MK_TRY(Bool32(in, "use APOP"));
    d.smtpPort = MK_TRY(in.u32le("SMTP port"));
    d.pop3Port = MK_TRY(in.u32le("POP3 port"));
    d.reserved22 = MK_TRY(in.u32le("reserved flag"));
    d.unreadOnly = MK_TRY(Bool32(in, "unread only"));
    d.autoRegisterFriends = MK_TRY(Bool32(in, "register visitors"));
    d.roomPackage = MK_TRY(Text(in, "room package"));
    d.fontName = MK_TRY(Text(in, "font name"));
    d.fontSize = MK_TRY(in.u32le("font size"));
    if (!older) {
        d.foreignLanguage = MK_TRY(in.u32le("foreign language"));
        d.foreignForAscii = MK_TRY(Bool16(in, "foreign language for us-ascii"));
    }
    d.soundOn = MK_TRY(Bool32(in, "sound on"));
    d.reserved30 = MK_TRY(in.u32le("reserved flag"));
    d.warnBeforePetSend = MK_TRY(Bool32(in, "warn before pet send"));
    d.mainWindowPos = MK_TRY(Point(in, "main window position"));
    d.rxListPaneHeight = MK_TRY(in.u32le("received list pane height"));
    d.txListPaneHeight = MK_TRY(in.u32le("sent list pane height"));
    d.rxWindowPos = MK_TRY(Point(in, "received list window position"));
    d.rxWindowSize = MK_TRY(Point(in, "received list window size"));
    d.txWindowPos = MK_TRY(Point(in, "sent list window position"));
    d.txWindowSize = MK_TRY(Point(in, "sent list window size"));
    d.composeWindowPos = MK_TRY(Point(in, "compose window position"));
    d.composeWindowSize = MK_TRY(Point(in, "compose window size"));
    d.closeness = MK_TRY(in.u32le("closeness"));
    d.birthdayMonth = MK_TRY(in.u32le("birthday month"));
    d.birthdayDay = MK_TRY(in.u32le("birthday day"));
    d.panelStyle = MK_TRY(in.u32le("panel style"));
    d.presentsReceived = MK_TRY(in.u32le("presents received"));
    d.pet = MK_TRY(CPetProperty::ReadStored(in));
    for (CagnT& cell : d.mind.cells)
        cell = MK_TRY(CagnT::ReadStored(in));
    for (CAesT& table : d.mind.weights)
        table = MK_TRY(CAesT::ReadStored(in));
    for (CAspT& table : d.mind.preferences)
        table = MK_TRY(CAspT::ReadStored(in));
    for (std::uint32_t& v : d.sleep)
        v = MK_TRY(in.u32le("sleep bookkeeping"));

    if (!in.at_end())
        return Error::At("configuration: bytes after the last field", in.position());
    return parsed;
}

std::vector<std::uint8_t> SerializeConfigStream(const CfgData& d) {
    ByteWriter out;
    auto text = [&out](const std::string& s) { out.cstr(Bounded(s, kMaxCfgTextBytes)); };
    auto bool32 = [&out](bool b) { out.u32le(b ? 1 : 0); };

    out.u32le(kCfgMarkerCurrent);
    text(d.smtpServer);
    text(d.popServer);
    text(d.popAccount);
    text(d.mailLocalPart);
    text(d.mailDomain);
    text(d.userName);
    bool32(d.passwordSaved);
    if (d.passwordSaved) {
        const std::string_view plain(d.password.data(),
                                     std::min(d.password.size(), kMaxCfgPasswordBytes));
        out.u16le(static_cast<std::uint16_t>(plain.size()));
        out.text(ScramblePassword(plain));
    } else {
        out.u32le(0);
    }
    bool32(d.leaveMailOnServer);
    out.u16le(d.periodicCheck ? 1 : 0);
    out.u16le(d.checkIntervalMinutes);
    out.u32le(d.reserved13);
    bool32(d.keepSentMail);
    out.lstr32(std::string_view(d.postmanSignature).substr(0, kMaxCfgSignatureBytes));
    out.lstr32(std::string_view(d.petSignature).substr(0, kMaxCfgSignatureBytes));
    out.cstr(Bounded(d.popServerState, kMaxCfgServerStateBytes));
    out.u32le(d.fontCharset);
    bool32(d.useApop);
    out.u32le(d.smtpPort);
    out.u32le(d.pop3Port);
    out.u32le(d.reserved22);
    bool32(d.unreadOnly);
    bool32(d.autoRegisterFriends);
    text(d.roomPackage);
    text(d.fontName);
    out.u32le(d.fontSize);
    out.u32le(d.foreignLanguage);
    out.u16le(d.foreignForAscii ? 1 : 0);
    bool32(d.soundOn);
    out.u32le(d.reserved30);
    bool32(d.warnBeforePetSend);
    WritePoint(out, d.mainWindowPos);
    out.u32le(d.rxListPaneHeight);
    out.u32le(d.txListPaneHeight);
    for (const CfgPoint* p : {&d.rxWindowPos, &d.rxWindowSize, &d.txWindowPos, &d.txWindowSize,
                              &d.composeWindowPos, &d.composeWindowSize})
        WritePoint(out, *p);
    for (std::uint32_t v :
         {d.closeness, d.birthdayMonth, d.birthdayDay, d.panelStyle, d.presentsReceived})
        out.u32le(v);
    d.pet.WriteStored(out);
    for (const CagnT& cell : d.mind.cells)
        cell.WriteStored(out);
    for (const CAesT& table : d.mind.weights)
        table.WriteStored(out);
    for (const CAspT& table : d.mind.preferences)
        table.WriteStored(out);
    for (std::uint32_t v : d.sleep)
        out.u32le(v);
    return out.take();
}

}  // namespace mk
