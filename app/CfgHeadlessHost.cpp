/*
 * Answers the configuration's host calls from its public fields and records each conversion
 * question and each shown error, so a caller can inspect them afterwards.
 */
#include "app/CfgHeadlessHost.h"

#include <random>

namespace mk {

CfgHeadlessHost::CfgHeadlessHost() {
    // A constant seed gives the same draws on every run. The mask in Random15 still keeps a
    // replaced generator within 0..32767.
    random = [engine = std::minstd_rand(12345)]() mutable {
        return static_cast<int>(engine() % 32768);
    };
}

std::string CfgHeadlessHost::LanguageString(std::uint32_t id) {
    auto it = strings.find(id);
    return it == strings.end() ? std::string() : it->second;
}

bool CfgHeadlessHost::FontInstalled(const std::string& name) {
    return installedFonts.count(name) != 0;
}

int CfgHeadlessHost::Random15() {
    return random() & 0x7FFF;
}

bool CfgHeadlessHost::AskConvertOldConfig() {
    ++convertQuestions;
    return acceptOldConfig;
}

void CfgHeadlessHost::ShowConfigError(const std::string& text, const std::string& button) {
    shownErrors.push_back(text + " [" + button + "]");
}

}  // namespace mk
