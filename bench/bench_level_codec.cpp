// Speed of the level-text codec (each text both ways), of the level file container, and of
// what `velvane info` does with a full-length level beside the floor of its decoding.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "level/GZip.h"
#include "level/LevelFile.h"
#include "level/LevelInfo.h"
#include "platform/Files.h"

using namespace velvane;

namespace {

// The codec reads its settings from the data folder: keep the benchmark out of the user's.
const bool dataFolderSet = (Files::SetDataFolder("/tmp/velvane-bench-data"), true);

std::string HeaderText() { return "VLX380-1b;Benchmark Run;Someone;null;7.500;8192;120;12;false;false;false;"; }

std::string EventsText() {
    std::string themes, filters;
    for (int i = 0; i < 40; ++i) themes += "1:" + std::to_string(i * 200 - 1) + "," + std::to_string(i % 8) + ":0,1/1,2;";
    for (int i = 0; i < 40; ++i)
        filters += ";2:" + std::to_string(i * 200 + 50) + ":" + std::to_string(i * 200 + 80) + ",3/3.5/0:" +
                   std::to_string(i * 200 + 90) + ",0/1,0,0,0.5/0,1,0,1";
    return themes + filters.substr(1);
}

// A full-length level: 8192 rows, mostly plain tiles, some objects with argument texts.
std::string DataText() {
    std::string text;
    for (int r = 0; r < 8192; ++r) {
        if (r) text += '\n';
        for (int c = 0; c < 5; ++c) {
            if (c) text += ',';
            if ((r * 5 + c) % 17 == 0) text += "1:12:Nan:t_2_0.5/f";
            else if ((r + c) % 9 == 0) text += "3:0";
            else text += "1";
        }
    }
    return text;
}

const std::string& Text(int kind) {
    static const std::string texts[] = {HeaderText(), EventsText(), DataText()};
    return texts[kind];
}
const char* kNames[] = {"header", "events", "data"};

void BM_EncodeText(benchmark::State& state) {
    const std::string& text = Text(int(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(GZip::Encode(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_EncodeText)->DenseRange(0, 2);

void BM_DecodeText(benchmark::State& state) {
    const std::string& text = Text(int(state.range(0)));
    const auto blob = GZip::Encode(text);
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(GZip::Decode(blob));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecodeText)->DenseRange(0, 2);

// Encode the three texts, build the file bytes (with 3 MB of music), parse and decode them back.
void BM_ContainerRoundTrip(benchmark::State& state) {
    const std::vector<uint8_t> music(3 << 20, 0x5A);
    for (auto _ : state) {
        const auto file = LevelFile::Build(LevelFile::Encode(Text(0), Text(1), Text(2), music));
        const auto blobs = LevelFile::Parse(file);
        benchmark::DoNotOptimize(LevelFile::DecodeText(blobs->header, "header"));
        benchmark::DoNotOptimize(LevelFile::DecodeText(blobs->events, "events"));
        benchmark::DoNotOptimize(LevelFile::DecodeText(blobs->data, "data"));
    }
}
BENCHMARK(BM_ContainerRoundTrip)->Unit(benchmark::kMillisecond);

// Only the container: build and parse, no text codec (the music copy dominates).
void BM_ContainerBytes(benchmark::State& state) {
    const LevelBlobs blobs = LevelFile::Encode(Text(0), Text(1), Text(2), std::vector<uint8_t>(3 << 20, 0x5A));
    for (auto _ : state) benchmark::DoNotOptimize(LevelFile::Parse(LevelFile::Build(blobs)));
}
BENCHMARK(BM_ContainerBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- velvane info on a full-length level, and the floor under it ----

namespace {

// The 8192-row level as a file, with 300 kB of music as the demo level has.
const std::string& LongLevelFile() {
    static const std::string path = [] {
        const std::string file = "/tmp/velvane-bench-data/long-level.vlx";
        Files::CreateFolder("/tmp/velvane-bench-data");
        LevelFile::Write(file, LevelFile::Encode(Text(0), Text(1), Text(2), std::vector<uint8_t>(300000, 0x5A)));
        return file;
    }();
    return path;
}

// What `velvane info` does before it prints: read, decode and check the level, describe it.
void BM_InfoLoad(benchmark::State& state) {
    const std::string& file = LongLevelFile();
    for (auto _ : state) benchmark::DoNotOptimize(LevelInfo::Describe(file));
}
BENCHMARK(BM_InfoLoad)->Unit(benchmark::kMillisecond);

// The work no decoder of these blobs can skip: inflate each text blob, decode its Base64 and
// decrypt it, into buffers made once. The key does not change the cipher's cost, so any key
// does; no padding is checked.
void BM_InfoFloor(benchmark::State& state) {
    const auto blobs = LevelFile::Read(LongLevelFile());
    const std::vector<uint8_t>* texts[] = {&blobs->header, &blobs->events, &blobs->data};
    std::vector<unsigned char> inflated(8 << 20), cipher(8 << 20), plain((8 << 20) + 16);
    const unsigned char key[32] = {1}, iv[16] = {2};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        for (const std::vector<uint8_t>* blob : texts) {
            uLongf size = uLongf(inflated.size());
            z_stream z{};
            inflateInit2(&z, 15 + 16);
            z.next_in = const_cast<Bytef*>(blob->data());
            z.avail_in = uInt(blob->size());
            z.next_out = inflated.data();
            z.avail_out = uInt(size);
            inflate(&z, Z_FINISH);
            size = z.total_out;
            inflateEnd(&z);
            const int bytes = EVP_DecodeBlock(cipher.data(), inflated.data(), int(size));
            int n = 0, last = 0;
            EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EVP_DecryptUpdate(ctx, plain.data(), &n, cipher.data(), bytes / 16 * 16);
            EVP_DecryptFinal_ex(ctx, plain.data() + n, &last);
            benchmark::DoNotOptimize(plain.data());
        }
    }
    EVP_CIPHER_CTX_free(ctx);
}
BENCHMARK(BM_InfoFloor)->Unit(benchmark::kMillisecond);

}  // namespace
