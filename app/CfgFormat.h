// The configuration stream: every stored setting (CfgData) and its byte layout, read
// from and written to a span. Layout comment in CfgFormat.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "behaviour/BuiltinMind.h"
#include "pet/PetProperty.h"

namespace mk {

// Texts the user types (servers, account, address parts, names, the room file and the
// font) live in 256-byte buffers.
inline constexpr std::size_t kMaxCfgTextBytes = 255;
// The POP3 state names the last message fetched; servers send ids of up to 70 bytes,
// this leaves room for anything a server might say around it.
inline constexpr std::size_t kMaxCfgServerStateBytes = 1024;
// A signature is a few lines of text; this is far above any real one.
inline constexpr std::size_t kMaxCfgSignatureBytes = 64 * 1024;
inline constexpr std::size_t kMaxCfgPasswordBytes = 255;

inline constexpr std::uint32_t kCfgMarkerCurrent = 0x30313257;  // "W210"
inline constexpr std::uint32_t kCfgMarkerOlder = 0x30303257;    // "W200"

struct CfgPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const CfgPoint&) const = default;
};

// Every stored setting, with the defaults that do not depend on the running program.
struct CfgData {
    std::string smtpServer;
    std::string popServer;
    std::string popAccount;
    std::string mailLocalPart;
    std::string mailDomain;
    std::string userName;
    bool passwordSaved = false;
    std::string password;  // plain text; scrambled only on disk
    bool leaveMailOnServer = false;
    bool periodicCheck = false;
    std::uint16_t checkIntervalMinutes = 0;
    std::uint32_t reserved13 = 1;  // nothing reads it; carried unchanged
    bool keepSentMail = true;
    std::string postmanSignature;
    std::string petSignature;
    std::string popServerState;
    std::uint32_t fontCharset = 0;
    bool useApop = false;
    std::uint32_t smtpPort = 25;
    std::uint32_t pop3Port = 110;
    std::uint32_t reserved22 = 0;  // carried unchanged
    bool unreadOnly = false;
    bool autoRegisterFriends = true;
    std::string roomPackage;
    std::string fontName;
    std::uint32_t fontSize = 9;
    std::uint32_t foreignLanguage = 0;
    bool foreignForAscii = false;
    bool soundOn = true;
    std::uint32_t reserved30 = 1;  // carried unchanged
    bool warnBeforePetSend = true;
    CfgPoint mainWindowPos{50, 50};
    std::uint32_t rxListPaneHeight = 100;
    std::uint32_t txListPaneHeight = 100;
    CfgPoint rxWindowPos{80, 80};
    CfgPoint rxWindowSize{460, 450};
    CfgPoint txWindowPos{100, 100};
    CfgPoint txWindowSize{490, 450};
    CfgPoint composeWindowPos{70, 70};
    CfgPoint composeWindowSize{460, 400};
    std::uint32_t closeness = 0;
    std::uint32_t birthdayMonth = 0;
    std::uint32_t birthdayDay = 0;
    std::uint32_t panelStyle = 0;
    std::uint32_t presentsReceived = 0;  // carried unchanged
    CPetProperty pet;
    MindTableSet mind;
    std::array<std::uint32_t, 4> sleep = {0, 0, 0, 36000};

    bool operator==(const CfgData&) const = default;
};

enum class CfgLayout { kCurrent, kOlder };

struct ParsedConfig {
    CfgData data;
    CfgLayout layout = CfgLayout::kCurrent;
};

// Reads a whole stream (already expanded from its packed form). The stream must end
// exactly after the last field: anything short, oversized or left over is an error
// naming the field and offset. An older stream leaves the foreign-language setting at
// 0 and its us-ascii switch off; the caller fills in the default it wants.
Result<ParsedConfig> ParseConfigStream(std::span<const std::uint8_t> bytes);

// Writes the current layout. Texts longer than their limits are cut (and cut at a 0
// byte), so whatever is written reads back.
std::vector<std::uint8_t> SerializeConfigStream(const CfgData& data);

// The password on disk: byte i XOR "Quibrel"[i mod 7]; applying it twice gives back the
// text.
std::string ScramblePassword(std::string_view text);

}  // namespace mk
