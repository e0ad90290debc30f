/*
 * Computes MD5 digests through OpenSSL and writes them as hex text. FileMd5 reads a file in
 * blocks, passes them to one Md5Digest and takes the text at the end; IsMd5Text checks the form of
 * a digest received as text.
 */
#include "upgrader/file_md5.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <vector>

// Defined here so that the header needs no OpenSSL types.
struct Md5Digest::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5Digest::Md5Digest() : m_context(std::make_unique<Context>())
{
    EVP_DigestInit_ex(m_context->ctx, EVP_md5(), nullptr);
}

// The destructor must stand where Context is complete, or unique_ptr could not delete it.
Md5Digest::~Md5Digest() = default;

void Md5Digest::Update(const void* data, size_t size)
{
    EVP_DigestUpdate(m_context->ctx, data, size);
}

std::string Md5Digest::HexFinal()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->ctx, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7", and the 16 bytes of an MD5 become 32
        // digits.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

// hex is assigned only on success; after a failure it keeps its old value.
bool FileMd5(const std::string& path, std::string& hex)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Large reads: the digest of a whole program tree should cost little more than reading it.
    // One buffer per thread, made once: filling a fresh one for each small file cost more
    // than the digest.
    thread_local std::vector<char> buffer(256 << 10);
    Md5Digest md5;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            // A signal interrupted the read before it gave data, so it is simply repeated.
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        md5.Update(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    hex = md5.HexFinal();
    return true;
}

bool IsMd5Text(const std::string& text)
{
    if (text.size() != 32)
        return false;
    // The cast matters: isxdigit is undefined for the negative values a plain char can have.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
