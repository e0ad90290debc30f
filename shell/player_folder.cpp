/*
 * Turns a screen name into a single path component and builds the player's hand-history path from
 * it. The name is escaped byte by byte and then capped in length, in that order, because the cap
 * relies on '%' appearing only at the start of an escape. The path is handed out only once its
 * folder exists.
 */
#include "shell/player_folder.h"

#include <openssl/evp.h>

#include "platform/sys/folders.h"
#include "shell/system_resources.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr size_t kHashDigits = 16;

// The same name gives the same folder on every run, so the hash is a fixed digest.
std::string HashDigits(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        size = 0;
    std::string out;
    for (unsigned int i = 0; i < size && out.size() < kHashDigits; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

// Cuts at an escape's start, never inside one: every '%' in an escaped name starts an escape.
void Cap(std::string& component)
{
    if (component.size() <= kMaxScreenNameComponent)
        return;
    const std::string hash = HashDigits(component);
    // With 16 hash digits this is 240 - 2 - 16 = 222. If a '%' sits at index 220, its second digit
    // at 222 would be lost, so keep drops to 220 and the whole escape goes.
    size_t keep = kMaxScreenNameComponent - 2 - hash.size();
    if (keep >= 1 && component[keep - 1] == '%')
        keep -= 1;
    else if (keep >= 2 && component[keep - 2] == '%')
        keep -= 2;
    component.resize(keep);
    component += "%~" + hash;
}

} // namespace

bool ScreenNamePathComponent(const TString& screenName, std::string& out)
{
    out.clear();
    const std::string name = ToStd(screenName);
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    Cap(out);
    return true;
}

bool PlayerHandHistoryPath(const TString& screenName, std::string& path)
{
    std::string component;
    if (!ScreenNamePathComponent(screenName, component))
        return false;
    TString appData;
    if (!GetAppDataPath(appData))
        return false;
    const std::string folder = ToStd(appData) + component;
    if (!platform::MakeFolders(folder))
        return false;
    // Assigned last, so the caller's path is untouched on every failure above.
    path = folder + "/CurrentHandHistory.html";
    return true;
}
