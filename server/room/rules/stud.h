#pragma once
// Seven-card stud: who brings in, who opens the later streets, and when the last street's card
// is one shared card.
#include <cstddef>
#include <vector>

namespace room {

struct UpCards {
    int seat = 0;
    std::vector<int> cards; // face up, in the order dealt
};

// Third street: the lowest up card brings in; between equal ranks the lower suit (clubs
// lowest). Each seat shows one card.
int BringInSeat(const std::vector<UpCards>& seats);

// Later streets: the best showing hand opens (pairs and high cards of the up cards); between
// equal hands the first of the seats as given.
int OpeningSeat(const std::vector<UpCards>& seats);

// Fourth street at stud high: a pair showing lets a seat bet the big bet.
bool ShowsOpenPair(const std::vector<UpCards>& seats);

// The last street is one card for everyone when the deck holds fewer than the seats in.
constexpr bool NeedsSharedCard(size_t cardsLeft, size_t seatsIn)
{
    return cardsLeft < seatsIn;
}

} // namespace room
