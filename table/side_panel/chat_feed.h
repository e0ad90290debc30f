#pragma once
// The frame's chat window as a table feeds it: the window keeps a conversation per table and
// shows the table's chat and dealer lines there as well as the table's own panel does.
#include "framework/tstring.h"
#include "protocol/message.h"

class TableChatFeed {
public:
    virtual ~TableChatFeed() = default;

    // Chat (30) and dealer text (3) for the conversation the message names; the caller keeps
    // the message.
    virtual void OnChatMessage(const CQZMessage& message) = 0;
    virtual void AppendToPane(const TString& name, const TString& text, int level) = 0;
};
