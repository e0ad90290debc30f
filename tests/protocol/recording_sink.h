#pragma once
// A message sink that keeps what it is sent, for tests of code that talks to a server.
#include <memory>
#include <string>
#include <vector>

#include "protocol/message_sink.h"

class RecordingSink final : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage> message) override
    {
        if (refuse)
            return false;
        sent.push_back(std::move(message));
        return true;
    }

    // Each message as "type", "type/name" and "/key=value" for the keys asked for, in the
    // order sent; clears what was recorded.
    std::vector<std::string> Take(std::initializer_list<const char*> keys = {})
    {
        std::vector<std::string> out;
        for (const auto& m : sent) {
            std::string line = std::to_string(m->Type());
            if (!m->Name().empty())
                line += "/" + ToStd(m->Name());
            for (const char* key : keys) {
                TString value;
                if (m->Get(key, value))
                    line += std::string("/") + key + "=" + ToStd(value);
            }
            out.push_back(line);
        }
        sent.clear();
        return out;
    }

    std::vector<std::unique_ptr<CQZMessage>> sent;
    bool refuse = false; // as a link that is down
};
