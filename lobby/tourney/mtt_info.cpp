/*
 * Joins the texts of a tourney row into one block of lines for display.
 */
#include "lobby/tourney/mtt_info.h"

std::string MttInfoText(const CLobbyRow& row, bool localTime, const std::string& localStartTime)
{
    std::string text =
        "Multi-table tourney: " + ToStd(row.name) + "\n" + ToStd(row.buyIn) + " * " + ToStd(row.typeText) + "\n\n";
    // The setting alone picks the line: an empty localStartTime still gives the local one, with
    // nothing after the colon.
    if (localTime)
        text += "Start time (Local): " + localStartTime + "\n";
    else
        text += "Start time (GMT): " + ToStd(row.textC) + "\n";
    text += "Status/Starts in: " + ToStd(row.textA) + "\n";
    text += "Current prize pool: " + ToStd(row.textZ) + "\n";
    text += "Registered(max) players: " + ToStd(row.textU) + "(" + ToStd(row.textR) + ")\n";
    text += "Level up interval: " + ToStd(row.textV) + " min." + "\n\n" + ToStd(row.textF);
    return text;
}
