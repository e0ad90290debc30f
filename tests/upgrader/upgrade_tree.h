#pragma once
// An upgrade as the server publishes it, built by the tests: every file gzipped under
// <home>/upgrade/skin-<client>/, and the list "upgrinfo.txt.gz" of paths and MD5s beside them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <zlib.h>

#include "upgrader/file_md5.h"

namespace upgrade_test {

inline std::string Md5(const std::string& data)
{
    Md5Digest md5;
    md5.Update(data.data(), data.size());
    return md5.HexFinal();
}

inline void WriteFile(const std::string& path, const std::string& data)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Gzip(const std::string& data)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class UpgradeTree {
public:
    UpgradeTree(const std::string& home, const std::string& client) : m_folder(home + "/upgrade/skin-" + client)
    {
        std::filesystem::create_directories(m_folder);
    }

    // Listed with the MD5 of its contents and served gzipped.
    void Add(const std::string& name, const std::string& contents)
    {
        m_list += name + "\t" + Md5(contents) + "\n";
        Serve(name, Gzip(contents));
    }
    // Served bytes as they stand under name + ".gz", without a list line.
    void Serve(const std::string& name, const std::string& gzBytes)
    {
        WriteFile(m_folder + "/" + name + ".gz", gzBytes);
    }
    void AddListLine(const std::string& line) { m_list += line; }
    // Writes the list as it stands.
    void Publish() const { WriteFile(m_folder + "/upgrinfo.txt.gz", Gzip(m_list)); }
    const std::string& ListText() const { return m_list; }

private:
    std::string m_folder;
    std::string m_list;
};

} // namespace upgrade_test
