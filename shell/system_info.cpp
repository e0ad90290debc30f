/*
 * Describes the machine in short texts and queues them on the game link, one message per item. A
 * table ties each long name to a short key and the function that fills its text; sending looks the
 * name up, runs the function and puts key and text in one message. The value functions return true
 * even when a reading fails, leaving the text empty or using a fallback. Only the clock speed must
 * be measured beforehand, away from the GUI thread. The cookie functions stand apart: they fetch
 * the stored text for an address and split it into a dictionary.
 */
#include "shell/system_info.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "framework/dict.h"
#include "shell/cpu_clock.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"

namespace {

// Callers ask by longName, while key is what travels in the message's "T" field.
struct InfoItem {
    const char* longName;
    const char* key;
    bool (*value)(TString&);
};

const InfoItem kItems[] = {
    {"ScreenRes", "SR", GetScreenResolution},
    {"ColorDepth", "CD", GetColorDepth},
    {"OperatingSystem", "OS", GetOSName},
    {"SystemMemory", "SM", GetSystemMemory},
    {"CPUOEM", "CM", GetCPUOEM},
    {"CPUSpeed", "CS", GetCPUSpeed},
    {"CPUCount", "CC", GetCPUCount},
    {"HardDriveSize", "HS", GetHardDriveSize},
};

// Device-capability names by the index that the capability carries on the original
// platform; kept for the reports that name them.
const std::pair<int, const char*> kDeviceCaps[] = {
    {0, "DRIVERVERSION"},     {2, "TECHNOLOGY"},        {4, "HORZSIZE"},         {6, "VERTSIZE"},
    {8, "HORZRES"},           {10, "VERTRES"},          {88, "LOGPIXELSX"},      {90, "LOGPIXELSY"},
    {12, "BITSPIXEL"},        {14, "PLANES"},           {16, "NUMBRUSHES"},      {18, "NUMPENS"},
    {22, "NUMFONTS"},         {24, "NUMCOLORS"},        {40, "ASPECTX"},         {42, "ASPECTY"},
    {44, "ASPECTXY"},         {26, "PDEVICESIZE"},      {36, "CLIPCAPS"},        {104, "SIZEPALETTE"},
    {106, "NUMRESERVED"},     {108, "COLORRES"},        {110, "PHYSICALWIDTH"},  {111, "PHYSICALHEIGHT"},
    {112, "PHYSICALOFFSETX"}, {113, "PHYSICALOFFSETY"}, {116, "VREFRESH"},       {118, "DESKTOPHORZRES"},
    {117, "DESKTOPVERTRES"},  {114, "SCALINGFACTORX"},  {115, "SCALINGFACTORY"}, {119, "BLTALIGNMENT"},
    {38, "RASTERCAPS"},       {28, "CURVECAPS"},        {30, "LINECAPS"},        {32, "POLYGONALCAPS"},
    {34, "TEXTCAPS"},
};

std::once_flag g_tablesOnce;
std::map<int, const char*> g_deviceCaps;

// The format must hold exactly one %lld, as the value is passed as a long long. Text beyond 63
// characters is cut.
TString Format(const char* format, long long value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return TString(text);
}

} // namespace

void InitDeviceCapsNames()
{
    // A later call leaves the map as it is, and one that arrives during the first waits until the
    // map is filled.
    std::call_once(g_tablesOnce, [] {
        for (const auto& [index, name] : kDeviceCaps)
            g_deviceCaps[index] = name;
    });
}

bool SendSystemInfoItem(const char* longName)
{
    // The match is exact, including case. A null name matches no row and ends in false.
    for (const InfoItem& item : kItems) {
        if (!longName || std::strcmp(item.longName, longName) != 0)
            continue;
        TString value;
        // The result is not looked at: value starts empty, and a reading that failed is sent as
        // that empty text.
        item.value(value);
        auto message = std::make_unique<CQZMessage>(msgtype::kSystemInfo);
        message->Set("T", item.key);
        message->Set("I", value);
        return GameLinkSink().Send(std::move(message));
    }
    return false;
}

bool GetScreenResolution(TString& out)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return true;
    // Qt gives this size in device-independent pixels, so a scaled desktop reports fewer than the
    // panel has. A size of 1920 by 1080 becomes "1920X1080".
    const QSize size = screen->size();
    char text[32];
    std::snprintf(text, sizeof text, "%dX%d", size.width(), size.height());
    out = TString(text);
    return true;
}

TString FormatColorDepth(int colorResolution, int bitsPerPixel, long colorCount)
{
    // A non-zero colour resolution wins over the bits per pixel, and colorCount counts only when
    // both are zero. Up to 32 the value is read as bits: (0, 24, 0) gives "24 Bit Color", (0, 0,
    // 256) gives "256 Colors", and three zeros give "Error".
    const int value = colorResolution != 0 ? colorResolution : bitsPerPixel;
    if (value != 0)
        return Format(value <= 32 ? "%lld Bit Color" : "%lld Colors", value);
    if (colorCount != 0)
        return Format("%lld Colors", colorCount);
    return TString("Error");
}

bool GetColorDepth(TString& out)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return true; // no desktop to ask: the text stays empty
    out = FormatColorDepth(0, screen->depth(), 0);
    return true;
}

// The version table's value for a system outside its rows; the kernel's release tells the
// server nothing it needs.
bool GetOSName(TString& out)
{
    out = "Unknown";
    return true;
}

TString FormatSystemMemory(uint64_t totalBytes)
{
    // Rounds down to a multiple of 8 and then adds 8, so an exact multiple moves up too: 7950 MB
    // gives 7944 + 8 = 7952, 8192 MB gives 8200, and zero bytes give 8.
    const uint64_t mb = totalBytes / (1024 * 1024);
    return Format("%lld MB", static_cast<long long>(mb / 8 * 8 + 8));
}

bool GetSystemMemory(TString& out)
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return true;
    // totalram counts units of mem_unit bytes. It is widened first so the product cannot wrap
    // where unsigned long has 32 bits.
    out = FormatSystemMemory(uint64_t(info.totalram) * info.mem_unit);
    return true;
}

// The answer follows the architecture the program is built for; the processor itself is not asked.
bool GetCPUOEM(TString& out)
{
#if defined(__x86_64__) || defined(__i386__)
    out = "Intel";
#elif defined(__mips__)
    out = "MIPS";
#elif defined(__alpha__)
    out = "Alpha";
#else
    out = "Unknown";
#endif
    return true;
}

namespace {
// The GUI thread would freeze for the 100 ms the measurement takes.
CpuClock& TheCpuClock()
{
    // One clock serves both the measuring and the reading, so the worker's result reaches
    // GetCPUSpeed. It is built on first use, and the language makes that first use thread-safe.
    static CpuClock clock(&CpuClock::MeasureTimeStampCounter, &ui::IsGuiThread);
    return clock;
}
} // namespace

void MeasureCPUSpeed()
{
    TheCpuClock().Measure();
}

bool GetCPUSpeed(TString& out)
{
    out = Format("%lld MHz", TheCpuClock().Mhz());
    return true;
}

TString FormatCPUCount(int count)
{
    return count == 1 ? TString("Single CPU") : Format("%lld CPUs", count);
}

bool GetCPUCount(TString& out)
{
    // Counts the logical processors now online. sysconf gives -1 on failure, which is reported as
    // a single one.
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    out = FormatCPUCount(count > 0 ? int(count) : 1);
    return true;
}

bool GetHardDriveSize(TString& out)
{
    struct statvfs fs {};
    if (statvfs(".", &fs) != 0) {
        out = "Error";
        return true;
    }
    // The whole size of the file system that holds the current folder, not its free space.
    // f_blocks counts units of f_frsize, not of f_bsize.
    out = Format("%lld MB", static_cast<long long>(uint64_t(fs.f_blocks) * fs.f_frsize / (1024 * 1024)));
    return true;
}

// Splits at each ";" and then at the first "=", so "A=1; B=x=y" gives a as "1" and b as "x=y".
// Pieces without "=" are skipped, only leading spaces are dropped, and values keep their case.
// Entries already in out are not cleared first.
void ParseCookieText(const TString& text, CDict& out)
{
    const std::string s = ToStd(text);
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.find(';', pos);
        if (end == std::string::npos)
            end = s.size();
        std::string pair = s.substr(pos, end - pos);
        // After a last piece without ";" this lands one past the end, which ends the loop.
        pos = end + 1;
        while (!pair.empty() && pair.front() == ' ')
            pair.erase(0, 1);
        const size_t eq = pair.find('=');
        if (pair.empty() || eq == std::string::npos)
            continue;
        std::string name = pair.substr(0, eq);
        // tolower is undefined for negative values, which bytes above 127 would be where char is
        // signed.
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::string value = pair.substr(eq + 1);
        out.Set(TString(name), TString(value));
    }
}

bool GetCookieText(const TString& address, TString& out)
{
    std::string text;
    if (!ui::WebCookieText(ToStd(address), text))
        return false;
    out = TString(text);
    return true;
}

bool ReadCookies(const TString& address, CDict& out)
{
    TString text;
    // An empty stored text counts as no cookies, and out stays untouched on each false path.
    if (address.empty() || !GetCookieText(address, text) || text.empty())
        return false;
    ParseCookieText(text, out);
    return true;
}

void SendSystemInfoItems()
{
    // This list sets the sending order, which need not follow the table's. Each name must match a
    // table row or nothing is sent for it; a failed item does not stop the rest.
    for (const char* item : {"ScreenRes", "ColorDepth", "OperatingSystem", "CPUOEM", "CPUSpeed", "CPUCount",
                             "SystemMemory", "HardDriveSize"})
        SendSystemInfoItem(item);
}
