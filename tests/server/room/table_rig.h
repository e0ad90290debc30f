#pragma once
// A table of the room on a manual clock, with one scripted person at it and a checker that
// reads every message the person gets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "server/room/cards/deck.h"
#include "server/room/engine/table.h"

namespace room {

struct Sent {
    PersonId person;
    CQZMessage message;
};

class RecordingOutbox : public TableOutbox {
public:
    void Send(PersonId person, const CQZMessage& message) override { sent.push_back({person, message}); }
    void Log(const std::string& line) override { log.push_back(line); }
    std::vector<Sent> sent;
    std::vector<std::string> log;
};

// What a person's messages must look like: known types, seats below the count, card codes
// 0-53, amounts as the client reads them, nobody else's hidden card before the showdown.
class MessageChecker {
public:
    MessageChecker(const CatalogTable& table, Game game) : m_table(table), m_game(game) {}
    // Problems found, empty when the message is sound. ownSeat: the person's seat, or -1.
    std::vector<std::string> Check(const CQZMessage& m, int ownSeat) const;

private:
    const CatalogTable& m_table;
    Game m_game;
};

// How the scripted person answers.
enum class Manner { kPlays, kMisbehaves };

struct TableRig {
    TableRig(const CatalogTable& table, uint64_t seed, Manner manner, bool tableChat = false,
             std::string holdFile = {});

    // Runs until `hands` hands were dealt (or the clock passes a bound); every message to the
    // person is checked and answered.
    void Play(uint64_t hands);
    void Answer(const CQZMessage& query);
    // The person's messages as text, one a line.
    std::string Transcript() const;

    const CatalogTable& table;
    Accounts accounts;
    Bank bank;
    RecordingOutbox outbox;
    TableSettings settings;
    std::unique_ptr<Table> dealer;
    MessageChecker checker;
    Manner manner;
    Rng rng;
    uint64_t now = 0;
    PersonId person = 1;
    int seat = -1;
    size_t read = 0;
    std::vector<std::string> problems;
    std::vector<CQZMessage> transcript;
    int cuts = 0;
};

} // namespace room
