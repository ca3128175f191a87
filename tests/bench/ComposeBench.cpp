// Composing a message with a 10 MiB attachment, and the pieces of that work on their own.
#include <benchmark/benchmark.h>

#include <string>

#include "mime/Base64.h"
#include "mime/BodyLines.h"
#include "mime/ComposeHost.h"
#include "mime/Composer.h"
#include "mime/MailObject.h"

namespace {

// 10 << 20 is 10 MiB.
constexpr std::size_t kAttachmentBytes = std::size_t{10} << 20;

// A linear congruential generator with a fixed seed makes the same data on every run. It keeps the
// top byte of each state, because the low bits of a power-of-two modulus generator repeat quickly.
std::string SampleBytes(std::size_t n) {
    std::string bytes(n, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Serves one attachment from memory, so the figure is the composer's and not the disk's.
class OneFileHost : public mk::mime::ComposeHost {
  public:
    // The bytes are copied into the vector once, and ReadFile returns them on every call.
    explicit OneFileHost(const std::string& bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    bool FileExists(const std::string&) override { return true; }
    mk::Result<std::vector<std::uint8_t>> ReadFile(const std::string&) override { return m_bytes; }
    // Both prompts decline, since the one attachment always exists.
    std::optional<std::string> AskForMissingFile(const std::string&) override { return {}; }
    std::optional<std::string> AskForNewName(const std::string&) override { return {}; }

  private:
    std::vector<std::uint8_t> m_bytes;
};

// A new composer is built in each iteration, so the timing covers the whole composition of
// headers, body and encoded attachment. Throughput is counted as the attachment size per
// iteration.
void BM_ComposeWith10MiBAttachment(benchmark::State& state) {
    OneFileHost host(SampleBytes(kAttachmentBytes));
    mk::mime::CMailObject mail(mk::mime::SenderSettings{"Taro", "Taro"});
    mail.senderAddress = "taro@example.org";
    mail.to = "hana@example.net";
    mail.subject = "A large file";
    mail.body = "Here is the file.\r\n";
    mail.hasAttachments = true;
    mail.attachmentPaths = {"/big.bin"};
    mail.attachmentNames = {"big.bin"};
    mk::mime::ComposeEnvironment env;
    env.host = &host;
    for (auto _ : state) {
        auto text = mk::mime::CMakeMailBody2(mail).Compose(env);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAttachmentBytes));
}
BENCHMARK(BM_ComposeWith10MiBAttachment)->Unit(benchmark::kMillisecond);

void BM_Base64Encode(benchmark::State& state) {
    const std::string bytes = SampleBytes(kAttachmentBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(mk::mime::Base64Encode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAttachmentBytes));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);

// A \n is added after every \r in the encoded text, so the decoder gets CRLF line ends as on the
// wire. Throughput is counted on the size of that wire text.
void BM_Base64Decode(benchmark::State& state) {
    std::string wire;
    for (char c : mk::mime::Base64Encode(SampleBytes(kAttachmentBytes))) {
        wire.push_back(c);
        if (c == '\r')
            wire.push_back('\n');
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(mk::mime::Base64Decode(wire));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands into a main that runs the registered benchmarks.
BENCHMARK_MAIN();
