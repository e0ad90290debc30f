#include "table/hand_history.h"

#include "table/dialog_table.h"

TableHandHistory::TableHandHistory(CDialogTable& table) : m_table(table)
{}

TableHandHistory::~TableHandHistory() = default;

void TableHandHistory::Record(const CQZMessage&)
{}

std::string TableHandHistory::Time()
{
    return m_table.HandHistoryTime();
}

std::string TableHandHistory::SeatHandLine(const std::string& time, int32_t seat, const TString& name,
                                           const std::string& cards)
{
    std::string escaped;
    for (char c : ToStd(name)) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return "[" + time + "] : Seat " + std::to_string(seat + 1) + " : " + escaped + " has" + cards;
}

void TableHandHistory::Close()
{
    m_lines.reset();
}

void TableHandHistory::AddLine(const std::string& line)
{
    if (m_lines)
        m_lines->push_back(line);
}

void TableHandHistory::AddDisconnected()
{}

void CDialogTable::RecordHandHistory(const CQZMessage& message)
{
    m_history.Record(message);
}

void CDialogTable::CloseHandHistory()
{
    m_history.Close();
}

void CDialogTable::LogOwnHand()
{
    std::string line;
    if (m_history.IsOpen() && GetOwnHandLine(line))
        m_history.AddLine(line);
}

void CDialogTable::LogSeatHand(int32_t seat)
{
    std::string line;
    if (m_history.IsOpen() && GetSeatHandLine(seat, line))
        m_history.AddLine(line);
}
