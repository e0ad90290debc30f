#pragma once
// A manual-reset event: stays signalled until reset, releasing every waiter meanwhile.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/tstring.h"

class CEvtM {
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
    static constexpr int kOpenExisting = 2;

    // The null string (or an empty one) makes an unnamed event. A named event is shared by
    // every CEvtM of the same name in the process; unless openMode is kOpenExisting, finding
    // it already there is a failure (183) reported through CKernel::ReportError.
    explicit CEvtM(bool initiallyClear = true, const TString& name = TString::NullString(),
                   int openMode = kOpenExisting, void* security = nullptr);
    ~CEvtM();
    CEvtM(const CEvtM&) = delete;
    CEvtM& operator=(const CEvtM&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // True when signalled within the time; waits resume after spurious wake-ups.
    bool Wait(uint32_t timeoutMs = kInfinite) const;
    // A descriptor that polls readable (POLLIN) exactly while the event is signalled, so a
    // thread can wait for its socket and the event at once. Made on first use, owned by the
    // event; -1 when the system has none to give.
    int PollFd() const;

    const std::string& Name() const { return m_name; } // "" when unnamed
    // "evtm/" "/" and the name with backslashes made "/", all in lower case.
    static std::string EventName(const TString& name);

    struct State; // shared by the holders of one named event

private:
    std::shared_ptr<State> m_state;
    std::string m_name;
};
