/*
 * Seals a document's contents under a password with libsodium. A TStrongKey derives a 32-byte key
 * from the password and salt with Argon2id, and Check hashes that key into a verifier. Seal and
 * Open run the secretstream construction over the contents in fixed-size chunks. The library is
 * started by salt creation and by key derivation; Seal and Open can only be reached through a key
 * that was already built. The key is wiped on destruction, and a failed Open wipes its partial
 * plain output.
 */
#include "storage/StrongCrypt.h"

#include "util/Exceptions.h"

#include <sodium.h>

namespace vesk {

namespace {

void initSodium()
{
    // sodium_init returns 1 when the library is already started, so only a negative result is a
    // failure, and repeated calls are harmless.
    if (sodium_init() < 0)
        throw EFileFormat("The cryptography library could not be started");
}

constexpr std::size_t chunkOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr std::size_t streamHeaderSize = crypto_secretstream_xchacha20poly1305_HEADERBYTES;

// Gives text as the unsigned bytes libsodium takes; the std::string form is for output written in
// place.
const unsigned char* bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

} // namespace

static_assert(sizeof(TStrongSalt) == crypto_pwhash_SALTBYTES);

TStrongSalt RandomStrongSalt()
{
    initSodium();
    TStrongSalt salt;
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

bool TStrongKey::LimitsAccepted(TKeyLimits limits)
{
    return limits.OpsLimit >= MinKeyLimits.OpsLimit && limits.OpsLimit <= MaxKeyLimits.OpsLimit
        && limits.MemLimitKiB >= MinKeyLimits.MemLimitKiB && limits.MemLimitKiB <= MaxKeyLimits.MemLimitKiB;
}

TStrongKey::TStrongKey(std::string_view password, const TStrongSalt& salt, TKeyLimits limits)
{
    // The limits are checked before the library is started or any memory is reserved, so
    // out-of-range header values never reach the slow derivation.
    if (!LimitsAccepted(limits))
        throw EFileFormat(kKeyLimitsRefused);
    initSodium();
    // The memory limit is kept in KiB and converted to bytes in size_t; any failure of the
    // derivation is reported as a lack of memory.
    if (crypto_pwhash(key_.data(), key_.size(), password.data(), password.size(), salt.data(),
            limits.OpsLimit, std::size_t { limits.MemLimitKiB } * 1024, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw EOutOfResources("Not enough memory to derive the password key");
}

TStrongKey::~TStrongKey()
{
    sodium_memzero(key_.data(), key_.size());
}

TStrongCheck TStrongKey::Check() const
{
    static constexpr char context[] = "Vesk+ password check";
    TStrongCheck check;
    // A keyed hash of a fixed context string under the derived key, so the same key always gives
    // the same check; sizeof context - 1 leaves out the terminating zero.
    crypto_generichash(check.data(), check.size(), reinterpret_cast<const unsigned char*>(context),
        sizeof context - 1, key_.data(), key_.size());
    return check;
}

std::string TStrongKey::Seal(std::string_view additional, std::string_view plain) const
{
    crypto_secretstream_xchacha20poly1305_state state;
    // One more chunk than there are full chunks. For example, 70000 bytes give 2 chunks of 65536
    // and 4464 bytes. Exactly 65536 bytes also give 2 chunks, the second one empty, so the final
    // tag always sits on a short chunk.
    const std::size_t chunks = plain.size() / StrongChunkSize + 1;
    std::string sealed(streamHeaderSize + plain.size() + chunks * chunkOverhead, '\0');
    crypto_secretstream_xchacha20poly1305_init_push(&state, bytes(sealed), key_.data());
    std::size_t out = streamHeaderSize;
    for (std::size_t i = 0; i < chunks; ++i) {
        // For an empty last chunk the start equals plain.size(), which substr accepts and turns
        // into an empty view.
        const std::string_view chunk = plain.substr(i * StrongChunkSize, StrongChunkSize);
        const bool last = i + 1 == chunks;
        const std::string_view ad = i == 0 ? additional : std::string_view();
        crypto_secretstream_xchacha20poly1305_push(&state, bytes(sealed) + out, nullptr, bytes(chunk),
            chunk.size(), bytes(ad), ad.size(),
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                 : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        out += chunk.size() + chunkOverhead;
    }
    sodium_memzero(&state, sizeof state);
    return sealed;
}

std::string TStrongKey::Open(std::string_view additional, std::string_view sealed) const
{
    // An empty plain seals to exactly one header and one overhead, so anything shorter cannot be
    // valid.
    if (sealed.size() < streamHeaderSize + chunkOverhead)
        throw ECorruptFile(kDamagedEncryptedFile);
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, bytes(sealed), key_.data()) != 0)
        throw ECorruptFile(kDamagedEncryptedFile);
    // The plain output is never longer than the sealed input, so this buffer holds every chunk; it
    // is trimmed to the bytes actually produced.
    std::string plain(sealed.size(), '\0');
    std::size_t in = streamHeaderSize;
    std::size_t out = 0;
    bool final = false;
    while (in < sealed.size() && !final) {
        // Every chunk but the last spans a full chunk plus its overhead, so the sealed bytes split
        // at the same points Seal used.
        const std::size_t size = std::min(sealed.size() - in, StrongChunkSize + chunkOverhead);
        const std::string_view ad = in == streamHeaderSize ? additional : std::string_view();
        unsigned long long length = 0;
        unsigned char tag = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(
                &state, bytes(plain) + out, &length, &tag, bytes(sealed) + in, size, bytes(ad), ad.size())
            != 0) {
            WipeString(plain);
            throw ECorruptFile(kDamagedEncryptedFile);
        }
        // Only the last chunk may be short: a full chunk is never final, so a file cut at a
        // chunk boundary ends without the final tag.
        final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        in += size;
        out += length;
    }
    sodium_memzero(&state, sizeof state);
    // Input that ends without a final chunk, or has bytes left after it, is refused just like a
    // failed tag.
    if (!final || in != sealed.size()) {
        WipeString(plain);
        throw ECorruptFile(kDamagedEncryptedFile);
    }
    plain.resize(out);
    return plain;
}

void WipeString(std::string& text)
{
    sodium_memzero(text.data(), text.size());
    text.clear();
}

} // namespace vesk
