/*
 * Builds a table window's strings from plain values, without touching the window. TableTitle takes
 * its game word from TableGameName, and InfoPageAddress encodes what InfoPageFields collects. The
 * remaining functions stand alone and keep no state between calls.
 */
#include "table/model/table_texts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/form_encode.h"

const char* TableGameName(int32_t kind)
{
    // Kinds come in blocks of three per game; 1 to 3 have no test of their own and reach the final
    // return.
    if (kind >= 4 && kind <= 6)
        return "Omaha";
    if (kind >= 7 && kind <= 9)
        return "Omaha Hi/Lo";
    if (kind >= 10 && kind <= 12)
        return "Badugi";
    if (kind >= 13 && kind <= 15)
        return "7 Card";
    if (kind >= 16 && kind <= 18)
        return "7 Card Hi/Lo";
    return "Holdem";
}

TString TableTitle(const TString& name, const TString& stakes, int32_t kind, const TString& structure,
                   const TString& caption)
{
    // Appended rather than formatted: a formatted text is cut at 1024 characters.
    TString title = name;
    title.Append(TString(" - "));
    title.Append(stakes);
    title.Append(TString(" - "));
    title.Append(TString(TableGameName(kind)));
    title.Append(TString(" "));
    title.Append(structure);
    title.Append(TString(" - "));
    title.Append(caption);
    return title;
}

TString TableClassCode(int32_t tableType, const TString& gameCode, int32_t seats, const TString& name)
{
    // There is no room for a terminator, so the length 5 is passed explicitly when the result is
    // built.
    char code[5];
    switch (tableType) {
    case 0: code[0] = 'R'; break;
    case 2: code[0] = 'M'; break;
    case 3: code[0] = 'S'; break;
    // Type 1 and any unlisted type read 'P'.
    default: code[0] = 'P'; break;
    }
    code[1] = gameCode.length() > 0 ? gameCode[0] : '?';
    code[2] = gameCode.length() > 1 ? gameCode[1] : '?';
    // Only the second letter is rewritten: type 2, code "HS", 9 seats and the name "Turbo Cup"
    // give "MHL9S".
    if (code[2] == 'S')
        code[2] = 'L';
    code[3] = seats >= 0 && seats <= 9 ? char('0' + seats) : '?';
    code[4] = 'N';
    // A ring table keeps 'N' even with "speed" in its name.
    if (tableType == 2 || tableType == 3) {
        const TString lower = name.LowerCopy();
        if (lower.Find("speed", 0, 5) != TString::npos || lower.Find("turbo", 0, 5) != TString::npos)
            code[4] = 'S';
    }
    return TString(code, 5);
}

CDict InfoPageFields(const InfoPageRequest& request)
{
    CDict fields;
    fields.Set("screenname", request.screenName);
    fields.Set("infoTableId", request.tableId);
    fields.Set("infoHandId", request.handId);
    fields.Set("skinCode", request.skinCode);
    fields.Set("cageId", request.cageId);
    // Unseated, the key is left out altogether rather than sent as -1.
    if (request.seated)
        fields.Set("infoPlayersSeatIndex", TString::FromInt(request.ownSeat));
    return fields;
}

TString InfoPageAddress(const TString& page, const InfoPageRequest& request)
{
    TString address = page;
    // The page text goes in as it is; only the joined fields are encoded.
    address.Append(FormUrlEncode(InfoPageFields(request).JoinChars(0, 0)));
    return address;
}

TString BestHandText(const TString& hand, bool showBestHand, int32_t screenWidth, int32_t screenHeight)
{
    if (!showBestHand)
        return TString();
    // One larger dimension is enough: 1024 x 600 gets the heading, 800 x 600 does not. An empty
    // hand would leave the heading alone, so callers test for that first.
    if (screenWidth > 800 || screenHeight > 600)
        return TString::CStrConcat("Your best hand:\n", hand);
    return hand;
}

TString FoldCaption(const TString& verb)
{
    std::string word = ToStd(verb);
    // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
    // values other than EOF, which a signed char could produce.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return TString(word == "muck" ? "Muck" : "Fold");
}
