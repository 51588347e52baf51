#include "level/LevelTextKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "level/GZip.h"
#include "level/Pbkdf2.h"
#include "platform/Settings.h"

namespace velvane::LevelTextKey {
namespace {

// Built-in defaults of the codec settings: every level ever written uses them unless the
// installation overrides both.
constexpr std::string_view kDefaultPassPhrase = "Tq8wLmz4Kc0e";
constexpr std::string_view kDefaultSalt = "Corvel Anshix";
constexpr int kKeyRounds = 1000;

using Id = std::pair<std::string, std::string>;  // phrase, salt

Id CurrentId() {
    return {Settings::GetString("LevelTextPassPhrase", kDefaultPassPhrase),
            Settings::GetString("LevelTextSalt", kDefaultSalt)};
}

/// The cipher library, started on the calling thread. The codec uses the default provider's
/// algorithms whatever the system's OpenSSL configuration says, so that file is not read. The
/// library does not clean up at exit: freeing its tables one by one took a level tool longer
/// than the whole of its start, and the system takes the memory back at once.
void StartLibrary() {
    static const bool started =
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)started;
}

/// One derivation, run where it is made or on a thread of its own.
class Derivation {
public:
    Derivation(Id id, bool background) {
        auto work = [this, id = std::move(id)] { Derive(id); };
        if (!background) {
            work();
            return;
        }
        try {
            worker = std::thread(work);
        } catch (const std::system_error&) {
            work();  // no thread to be had (a process limit): derived here, only sooner than needed
        }
    }
    ~Derivation() { Wait(); }
    Derivation(const Derivation&) = delete;

    const Key& Get() {
        Wait();
        if (!derived) throw CodecError("cannot derive the level-text key");
        return key;
    }

private:
    void Derive(const Id& id) {
        const auto& [phrase, salt] = id;
        std::array<unsigned char, 48> stream;
        cipher.reset(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
        const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha1(EVP_MD_fetch(nullptr, "SHA1", nullptr), &EVP_MD_free);
        if (cipher && sha1 && Pbkdf2Hmac(sha1.get(), phrase, salt, kKeyRounds, stream)) {
            std::copy_n(stream.begin(), 32, key.key.begin());
            std::copy_n(stream.begin() + 32, 16, key.iv.begin());
            key.cipher = cipher.get();
            derived = true;
        }
        OPENSSL_cleanse(stream.data(), stream.size());
    }
    void Wait() {
        std::call_once(joined, [this] {
            if (worker.joinable()) worker.join();
        });
    }

    Key key{};
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher{nullptr, &EVP_CIPHER_free};
    bool derived = false;
    std::thread worker;  // last: it starts once the rest exists
    std::once_flag joined;
};

struct Derivations {
    std::mutex lock;
    std::map<Id, std::unique_ptr<Derivation>> byId;
};

Derivations& All() {
    StartLibrary();  // before the list exists, so the list is destroyed first at exit
    static Derivations all;
    return all;
}

Derivation& Find(bool background) {
    Id id = CurrentId();
    Derivations& all = All();
    const std::lock_guard<std::mutex> hold(all.lock);
    auto it = all.byId.find(id);
    if (it == all.byId.end()) {
        Id copy = id;
        it = all.byId.emplace(std::move(id), std::make_unique<Derivation>(std::move(copy), background)).first;
    }
    return *it->second;
}

}  // namespace

void Prepare() { Find(true); }

const Key& Current() { return Find(false).Get(); }

}  // namespace velvane::LevelTextKey
