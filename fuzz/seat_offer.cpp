// A seat offer of any fields: its countdown always ends or never starts, and never counts up.
#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "lobby/waiting/seat_offer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    const CQZMessage message = MessageFromFuzz(data, size, 0);
    const std::optional<SeatOffer> offer = SeatOffer::FromMessage(message);
    if (!offer)
        return 0;
    SeatOfferCountdown countdown(offer->seconds);
    countdown.Open(*offer);
    int ticks = 0;
    while (ticks < 100 && countdown.OnTick(*offer) == SeatOfferCountdown::Tick::kShow)
        ++ticks;
    Check(offer->seconds <= 0 || ticks == std::min(offer->seconds - 1, 100));
    return 0;
}
