#pragma once
// The three table pictures' seat models: the same seats and boxes, each with its own rows
// (where cards, labels and stacks go).
#include "table/model/seat_model.h"

class CHoldemTable : public CTable {
public:
    explicit CHoldemTable(int32_t kind);
    bool GetSeatLayout(int32_t place, LayoutRow& row) const override;
};

// Omaha and Badugi: four cards to a hand.
class CFourCardTable : public CTable {
public:
    explicit CFourCardTable(int32_t kind);
    bool GetSeatLayout(int32_t place, LayoutRow& row) const override;
};

class CSevenCardTable : public CTable {
public:
    explicit CSevenCardTable(int32_t kind);
    bool GetSeatLayout(int32_t place, LayoutRow& row) const override;
};
