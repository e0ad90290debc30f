#pragma once
// MD5 digests as the upgrade list writes them: 32 lower-case hex digits.
#include <cstddef>
#include <memory>
#include <string>

class Md5Digest {
public:
    Md5Digest();
    ~Md5Digest();
    Md5Digest(const Md5Digest&) = delete;
    Md5Digest& operator=(const Md5Digest&) = delete;

    void Update(const void* data, size_t size);
    // The digest of everything given; the object is spent afterwards.
    std::string HexFinal();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

// The digest of a file's contents; false when it cannot be opened or read.
bool FileMd5(const std::string& path, std::string& hex);

// True for 32 hex digits (either case), the only digest form the upgrade list may carry.
bool IsMd5Text(const std::string& text);
